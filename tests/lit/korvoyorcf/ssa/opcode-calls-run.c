// With -tc236 calls of routines named after operations become those
// operations: an ACIR operator ("OP_IADD") on its two arguments, a machine
// operation ("MOP_mulhw") as OP_MACHINE, a routine without a value
// ("MOP_eieio") as OP_VMACHINE; an argument loaded from a literal is the
// literal. A call the operation does not fit (OP_ISUB is no two-operand
// operator the tables give; OP_BAND with three arguments; MOP_mtfsb0 of a
// bit number its field cannot hold) stays a call.
// The program defines the routines with other results, so each line shows
// whether the operation or the routine ran.
// REQUIRES: qemu-ppc64, qemu-ppc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tc236 -I%S/../../../e2e/include -s %t/on.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t/on.s
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -tc236" %S/../../../e2e/run-c.sh %s' > %t/on.out
// RUN: FileCheck --check-prefix=ON --match-full-lines %s < %t/on.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/off.out
// RUN: FileCheck --check-prefix=OFF --match-full-lines %s < %t/off.out
// ASM-LABEL: .compute:
// ASM-NOT: bl .OP_IADD
// ASM-NOT: bl .MOP_
// ASM: eieio
// ASM-DAG: mulhw
// ASM-DAG: cntlzw
// ASM-DAG: bl .OP_ISUB
// ASM-DAG: bl .OP_BAND
// ASM-DAG: mtfsb0 31
// ASM-DAG: bl .MOP_mtfsb0
// ASM: .size .compute
// ON: add 703 -> 10
// ON-NEXT: mulhw -1 -> 2
// ON-NEXT: cntlzw 99 -> 31
// ON-NEXT: xor -2 -> 2
// ON-NEXT: sub 1000 -> 1000
// ON-NEXT: band 777 -> 777
// ON-NEXT: eieio calls 0
// ON-NEXT: mtfsb0 calls 1
// OFF: add 703 -> 703
// OFF-NEXT: mulhw -1 -> -1
// OFF-NEXT: cntlzw 99 -> 99
// OFF-NEXT: xor -2 -> -2
// OFF-NEXT: sub 1000 -> 1000
// OFF-NEXT: band 777 -> 777
// OFF-NEXT: eieio calls 1
// OFF-NEXT: mtfsb0 calls 2
#include <stdio.h>

int eieio_calls, mtfsb0_calls;
__attribute__((noinline)) void MOP_mtfsb0(int bit) { mtfsb0_calls += 1 + 0 * bit; }
__attribute__((noinline)) int OP_IADD(int a, int b) { return a * 100 + b; }
__attribute__((noinline)) int OP_BXOR(int a, int b) { return -2 + 0 * (a + b); }
__attribute__((noinline)) int OP_ISUB(int a, int b) { return 1000 + 0 * (a - b); }
__attribute__((noinline)) int MOP_mulhw(int a, int b) { return -1 + 0 * (a + b); }
__attribute__((noinline)) unsigned MOP_cntlzw(unsigned x) { return 99 + 0 * x; }
__attribute__((noinline)) void MOP_eieio(void) { ++eieio_calls; }
__attribute__((noinline)) int OP_BAND(int a, int b, int c) { return 777 + 0 * (a + b + c); }

volatile int seven = 7, three = 3, big = 0x40000000, one = 1;

__attribute__((noinline)) void compute(int r[6]) {
  MOP_eieio();
  MOP_mtfsb0(31);
  MOP_mtfsb0(40);
  r[0] = OP_IADD(seven, three);
  r[1] = MOP_mulhw(big, 8);
  r[2] = (int)MOP_cntlzw((unsigned)one);
  r[3] = OP_BXOR(seven, 5);
  r[4] = OP_ISUB(seven, three);
  r[5] = OP_BAND(seven, three, one);
}

int main(void) {
  int r[6];
  compute(r);
  printf("add 703 -> %d\n", r[0]);
  printf("mulhw -1 -> %d\n", r[1]);
  printf("cntlzw 99 -> %d\n", r[2]);
  printf("xor -2 -> %d\n", r[3]);
  printf("sub 1000 -> %d\n", r[4]);
  printf("band 777 -> %d\n", r[5]);
  printf("eieio calls %d\n", eieio_calls);
  printf("mtfsb0 calls %d\n", mtfsb0_calls);
  return 0;
}
