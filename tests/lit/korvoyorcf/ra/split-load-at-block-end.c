// A region of a split live range around a loop needs its register in the
// block before the loop only from that block's end: a pre-header with no
// reference of the value, where no register of the region is free
// throughout (here a call there leaves only the preserved registers, all
// taken), joins the region as a block that loads the value at its end,
// after the call, into a register the block itself used before (r3).  The
// program prints what the reference build prints, with and without region
// extension (-tt14,0x800).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt14,4 -s %t/o2.s %s > %t/o2.trace
// RUN: FileCheck --check-prefix=SHAPE %s < %t/o2.trace
// RUN: FileCheck --check-prefix=ASM %s < %t/o2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt14,0x804 -s %t/off.s %s > %t/off.trace
// RUN: FileCheck --check-prefix=OFF %s < %t/off.trace
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-Xreg=2 -Xmopt=1" "-O2 -tt14,0x800"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// The pieces of a0, a2 and a3 (the three values the preserved registers
// leave out) take the pre-header, each loading at its end.
// SHAPE: extend to BB:[[B:[0-9]+]] at level 0, held from its end (cost {{.*}})
// SHAPE-NEXT: Coloring piece LR{{[0-9]+}}, TN[[TN:[0-9]+]], 4 bytes, 2 BBs: {{.*}} is partial
// SHAPE-NEXT: SPILL: Insert  load of (4 bytes) TN[[TN]] at end of BB:[[B]] (nest 0)
// OFF-NOT: held from its end

// After the call r3 holds 8 * n until the value s starts from it; then a
// piece loads into r3, before the loop's head (after the count register's
// set-up of the loop).
// ASM-LABEL: .f:
// ASM: bl .printf
// ASM: subf %r{{[0-9]+}},%r{{[0-9]+}},%r3
// ASM-NOT: bl
// ASM: lwa %r3,{{[0-9]+}}(%sp)
// ASM-NOT: bl
// ASM: ..L.{{[0-9]+}}:

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -O2 -tt14,0x800: same

#include <stdio.h>

int use(int n) {
  printf("use %d\n", n);
  return n * 7;
}

int f(int n, const int *p) {
  int a0 = p[0] * 3;
  int a1 = p[1] * 4;
  int a2 = p[2] * 5;
  int a3 = p[3] * 6;
  int a4 = p[4] * 7;
  int a5 = p[5] * 8;
  int a6 = p[6] * 9;
  int a7 = p[7] * 10;
  int a8 = p[8] * 11;
  int a9 = p[9] * 12;
  int a10 = p[10] * 13;
  int a11 = p[11] * 14;
  int a12 = p[12] * 15;
  int a13 = p[13] * 16;
  int a14 = p[14] * 17;
  int a15 = p[15] * 18;
  int a16 = p[16] * 19;
  int a17 = p[17] * 20;
  int a18 = p[18] * 21;
  int a19 = p[19] * 22;
  if (n <= 0) return a0;
  int s = use(n), i = 0;
  do {
    s = s * 3 + (a0 ^ i);
    s = s * 3 + (a1 ^ i);
    s = s * 3 + (a2 ^ i);
    s = s * 3 + (a3 ^ i);
    s = s * 3 + (a4 ^ i);
    s = s * 3 + (a5 ^ i);
    s = s * 3 + (a6 ^ i);
    s = s * 3 + (a7 ^ i);
    s = s * 3 + (a8 ^ i);
    s = s * 3 + (a9 ^ i);
    s = s * 3 + (a10 ^ i);
    s = s * 3 + (a11 ^ i);
    s = s * 3 + (a12 ^ i);
    s = s * 3 + (a13 ^ i);
    s = s * 3 + (a14 ^ i);
    s = s * 3 + (a15 ^ i);
    s = s * 3 + (a16 ^ i);
    s = s * 3 + (a17 ^ i);
    s = s * 3 + (a18 ^ i);
    s = s * 3 + (a19 ^ i);
  } while (++i < n);
  return s;
}

int main(void) {
  int p[20];
  for (int k = 0; k < 20; ++k) p[k] = k * 11 - 50;
  printf("%d %d %d\n", f(0, p), f(1, p), f(9, p));
  return 0;
}
