// Shifts of known words fold to literals: strength reduction scales an
// induction variable's start before its loop (i * 512 as i << 9 for a row
// of 64 doubles), and with the start 0 that shift, and the add of the
// row's base to it, is nothing to compute at run time.  The program prints
// what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x10 -s %t/o.s %s > %t/o.out
// RUN: FileCheck --check-prefix=OPT %s < %t/o.out
// RUN: FileCheck --check-prefix=ASM %s < %t/o.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O1: same

#include <stdio.h>

static double A[8][64];

// OPT: opt: {{.*}} rows/TN{{[0-9]+ *}}/BB{{[0-9]+ *}}[85:shift left replaced with constant({{[0-9]+}})]
// The row pointer starts at A itself.
// ASM-LABEL: .rows:
// ASM-NOT:   sldi
// ASM:       addi %r[[A:[0-9]+]],%r[[A]],A@l
// ASM-NOT:   sldi
// ASM:       bclr
__attribute__((noinline)) double rows(int n) {
  double s = 0;
  for (int i = 0; i < 8; i++)
    for (int j = 0; j < n; j++) s += A[i][j] * (i + 1);
  return s;
}

int main(void) {
  for (int i = 0; i < 8; i++)
    for (int j = 0; j < 64; j++) A[i][j] = (i * 64 + j) % 7 - 3;
  printf("%g %g\n", rows(64), rows(5));
  return 0;
}
