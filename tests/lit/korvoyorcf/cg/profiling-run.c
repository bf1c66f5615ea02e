// -p: every routine calls .mcount on entry with the address of its own
// counter word in .prof.ctrs, one word per routine in the order the
// routines are compiled; the file reserves the words.  The first routine
// passes the area's address, the others add their offset.  The run links
// the test library's counting routine and reads the counts back: main is
// counted first, and the exit status is the number of the first failed
// check, 42 when all hold.  Each allocator places the call after the
// incoming parameter registers are taken.  Inter-procedural register data
// (-Xira) does not know the call, so with it the run stops.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -p -s %t/prog.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t/prog.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/mcount.o %S/../../../e2e/lib/klib_mcount.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: for o in "-O0 -p" "-O1 -p" "-O2 -p" "-Xreg=2 -Xmopt=1 -p" "-O2 -Xreg=1 -p" "-O2 -pg"; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 $o -s %t/prog.o %s && \
// RUN:   %fixrelocs %t/crt0.o %t/prog.o %t/mcount.o %t/exit.o && \
// RUN:   powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/mcount.o %t/exit.o && \
// RUN:   { qemu-ppc64 %t/prog; echo "$o: $?"; }; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/plain.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/plain.s
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xira -p -s %t/ira.s %s 2>&1 | FileCheck --check-prefix=IRA %s
// IRA: Fatal Error: Cannot yet do IRA and profiling for this target
// The 8193rd routine's counter lies 32768 bytes in: beyond an immediate.
// RUN: python3 -c "[print('int f' + str(i) + '(void) { return 0; }') for i in range(8193)]" > %t/many.c
// RUN: %korvoyorcf -Xc=mixed -O0 -p -s %t/many.s %t/many.c
// RUN: FileCheck --check-prefix=MANY %s < %t/many.s
// MANY-LABEL: .f8191:
// MANY:       addi [[R:%r[0-9]+]],[[R]],32764
// MANY-NEXT:  or %r3,[[R]],[[R]]
// MANY-LABEL: .f8192:
// MANY:       addi [[B:%r[0-9]+]],[[B]],.prof.ctrs@l
// MANY-NEXT:  addis [[H:%r[0-9]+]],0,0
// MANY-NEXT:  ori [[H]],[[H]],32768
// MANY-NEXT:  add [[S:%r[0-9]+]],[[B]],[[H]]
// MANY:       .lcomm .prof.ctrs,32772,4

// ASM-LABEL: .twice:
// ASM:      stw %r4,
// ASM:      stw %r3,
// ASM:      addis [[A:%r[0-9]+]],0,.prof.ctrs@ha
// ASM-NEXT: addi [[A]],[[A]],.prof.ctrs@l
// ASM-NEXT: or %r3,[[A]],[[A]]
// ASM-NEXT: bl .mcount
// ASM-LABEL: .sum:
// ASM:      addis [[B:%r[0-9]+]],0,.prof.ctrs@ha
// ASM-NEXT: addi [[B]],[[B]],.prof.ctrs@l
// ASM-NEXT: addi [[C:%r[0-9]+]],[[B]],4
// ASM:      or %r3,[[C]],[[C]]
// ASM-NEXT: bl .mcount
// ASM-LABEL: .main:
// ASM:      addi {{%r[0-9]+}},{{%r[0-9]+}},8
// ASM:      bl .mcount
// ASM-LABEL: .leaf:
// ASM:      addi {{%r[0-9]+}},{{%r[0-9]+}},12
// ASM:      bl .mcount
// ASM:      .extern .mcount
// ASM-NEXT: .lcomm .prof.ctrs,16,4

// RAN: -O0 -p: 42
// RAN-NEXT: -O1 -p: 42
// RAN-NEXT: -O2 -p: 42
// RAN-NEXT: -Xreg=2 -Xmopt=1 -p: 42
// RAN-NEXT: -O2 -Xreg=1 -p: 42
// RAN-NEXT: -O2 -pg: 42

// OFF-NOT: mcount
// OFF-NOT: prof.ctrs

extern unsigned *kprof_counters[];
extern int kprof_count;

// Parameters in registers and on the stack must survive the call.
int twice(int x, int y) { return 2 * x + y; }
double sum(double a, int b, double c, int d, int e, int f, int g, int h, int i, int j) {
  return a + b + c + d + e + f + g + h + i + j;
}
static int leaf(int x) { return x + 1; }
// Called through pointers: an inlined call enters no routine.
int (*volatile twice_ptr)(int, int) = twice;
int (*volatile leaf_ptr)(int) = leaf;
double (*volatile sum_ptr)(double, int, double, int, int, int, int, int, int, int) = sum;

int main(void) {
  int t = 0;
  for (int k = 0; k < 3; ++k) t += twice_ptr(k, 1);
  for (int k = 0; k < 5; ++k) t += leaf_ptr(k);
  double s = sum_ptr(0.5, 1, 2.5, 3, 4, 5, 6, 7, 8, 9) + sum_ptr(0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  if (t != 9 + 15) return 1;
  if (s != 47.0) return 2;
  if (kprof_count != 4) return 3;
  // main, counted first, then the others at their first calls; the four
  // words are adjacent (the order of the routines is the compiler's).
  unsigned *low = kprof_counters[0];
  for (int k = 1; k < 4; ++k)
    if (kprof_counters[k] < low) low = kprof_counters[k];
  unsigned seen = 0;
  for (int k = 0; k < 4; ++k) seen |= 1u << (kprof_counters[k] - low);
  if (seen != 15) return 4;
  // Calls: main 1, twice 3, leaf 5, sum 2.
  if (*kprof_counters[0] != 1 || *kprof_counters[1] != 3 || *kprof_counters[2] != 5 || *kprof_counters[3] != 2) return 5;
  return 42;
}
