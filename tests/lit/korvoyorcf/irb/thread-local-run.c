// Thread-local objects are reached through the thread pointer: each access
// adds the object's "@tprel" offset to r13 (relocation TPREL16_LO, never
// the absolute ADDR16 pair), a thread-local object of another unit is a
// TLS symbol there too, GNU ld links both without a warning, and the run
// (the start file sets up the thread's block) reads and writes them. The
// exit status is the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t/prog.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/other.o %S/Inputs/thread-local-other.c
// RUN: powerpc64-linux-gnu-readelf -rsW %t/prog.o > %t/relocs
// RUN: FileCheck --check-prefix=REL %s < %t/relocs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/other.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/other.o %t/exit.o 2> %t/link.log
// RUN: count 0 < %t/link.log
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// ASM-LABEL: .bump:
// ASM: addi {{%r[0-9]+}},%r13,t@tprel@l
// ASM-NOT: t@ha
// ASM: .tlsextern other
// ASM: .section .tdata,"awT",@progbits

// REL-NOT: R_PPC64_ADDR16
// REL: R_PPC64_TPREL16_LO {{.*}} t + 0
// REL: R_PPC64_TPREL16_LO {{.*}} other + 0
// REL-DAG: TLS GLOBAL DEFAULT {{.*}} t
// REL-DAG: TLS GLOBAL DEFAULT UND other

__thread int t = 1;
extern __thread int other;
static __thread short s[4] = {1, 2, 3, 4};
int other_value(void);

void bump(int by) { t += by; }

int main(void) {
  bump(40);
  if (t != 41) return 1;
  if (other != 7) return 2;
  other += t;
  if (other_value() != 48) return 3;
  int k = 2;
  s[k + 1] = (short)(s[k] * 10);
  if (s[3] != 30 || s[0] != 1) return 4;
  int *p = &t;
  *p += 1;
  return t;
}
