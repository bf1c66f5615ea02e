// -Xcheck: the SSA optimiser instruments the routines. "align" and
// "alignsp" trap at entry when the stack pointer is not 16-byte aligned
// (rlwinm of its low four bits, twi 3); "counts" counts calls in
// "<routine>$count", "timing" sums time-base ticks in "<routine>$time",
// "profile" counts each block in "<routine>$profile" and main calls
// vexa_dump_pgo_data before it returns (the program defines its own in
// place of the test library's weak one and prints work's counters: its
// entry runs 3 times, its loop body 30).
// The objects are read through their assembly names. Without the SSA
// optimiser the option does nothing, and says so.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xcheck=align -I%S/../../../e2e/include -s %t/align.s %s
// RUN: FileCheck --check-prefix=ALIGN %s < %t/align.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xcheck=counts+timing+profile -DCOUNTS -DTIMING -DPROFILE -I%S/../../../e2e/include -s %t/data.s %s
// RUN: FileCheck --check-prefix=DATA %s < %t/data.s
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xcheck=align+alignsp+counts+timing+profile -DCOUNTS -DTIMING -DPROFILE" %S/../../../e2e/run-c.sh %s' > %t/out
// RUN: FileCheck --check-prefix=OUT --match-full-lines %s < %t/out
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xcheck=counts -I%S/../../../e2e/include -s %t/o0.s %s 2> %t/o0.err
// RUN: FileCheck --check-prefix=O0 %s < %t/o0.err
// RUN: not grep -q 'counts' %t/o0.s

// ALIGN-LABEL: .work:
// ALIGN: rlwinm [[R:%r[0-9]+]],%sp,0,28,31
// ALIGN-NEXT: twi 3,[[R]],0

// DATA: .section .profile,"aw"
// DATA-NEXT: .balign 4
// DATA-NEXT: .string "work"
// DATA-NEXT: .zero 3
// DATA-NEXT: work$profile: .long [[N:[0-9]+]]
// DATA-NEXT: .zero {{[0-9]+}}
// DATA: .section timing,"aw"
// DATA-NEXT: .string "work"
// DATA-NEXT: work$time: .long 0
// DATA: .section counts,"aw"
// DATA-NEXT: .string "work"
// DATA-NEXT: work$count: .long 0

// OUT: 60
// OUT-NEXT: work 3 main 1
// OUT-NEXT: ticks counted
// OUT-NEXT: entry runs 3, loop body 30

// O0: warning: -Xcheck has no effect without the SSA optimiser (-Xpostopt, on at -O2)
#include <stdio.h>
#include <string.h>

// The call counter and the timer follow their routine's name unaligned:
// read byte by byte.
extern unsigned char work_calls[] __asm__("work$count");
extern unsigned char main_calls[] __asm__("main$count");
extern unsigned char work_ticks[] __asm__("work$time");
extern int work_blocks[] __asm__("work$profile");

static int word(const unsigned char *p) {
  int v;
  memcpy(&v, p, sizeof v);
  return v;
}

__attribute__((noinline)) int work(int *a, int n) {
  int s = 0;
  for (int i = 0; i < n; i++)
    if (a[i] & 1) s += a[i]; else s -= 1;
  return s;
}

int main(void) {
  int a[10];
  for (int i = 0; i < 10; i++) a[i] = i;
  int t = 0;
  for (int r = 0; r < 3; r++) t += work(a, 10);
  printf("%d\n", t);
#ifdef COUNTS
  printf("work %d main %d\n", word(work_calls), word(main_calls));
#endif
#ifdef TIMING
  printf("ticks %s\n", word(work_ticks) ? "counted" : "none");
#endif
  return 0;
}

#ifdef PROFILE
void vexa_dump_pgo_data(void) {
  int three = 0, thirty = 0;
  for (int i = 1; i < work_blocks[0]; i++) {
    three |= work_blocks[i] == 3;
    thirty |= work_blocks[i] == 30;
  }
  printf("entry runs %s, loop body %s\n", three ? "3" : "?", thirty ? "30" : "?");
}
#endif
