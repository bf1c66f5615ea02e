// Globals equal under two names, from literal loads: a literal that each
// of several loops reads is hoisted out of each and loaded once for each
// (three loads of 0.01 into three registers, the second and third made
// copies of the first: fmr).  Two globals set only by the same literal
// load, read only where both hold it, are one: the reads of the later
// read the first, and the later loads go.  Another literal (0.5) keeps its
// own register.  The program prints what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt13,0x81 -s %t/on.s %s > %t/on.trace
// RUN: FileCheck %s < %t/on.trace
// RUN: FileCheck --check-prefix=ASM %s < %t/on.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -tt13,0x100"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -tt13,0x100: same

// main, then steps.
// CHECK-LABEL: Begin Find_Globals
// CHECK-LABEL: Begin Find_Globals
// CHECK:       Global #[[Q:[0-9]+]] {{ *}}is TN[[QTN:[0-9]+]] (has duplicate TN{{[0-9]+}})
// CHECK-NEXT:  (Replace Exposed USEs of TN{{[0-9]+ *}} with TN[[QTN]])
// CHECK-NEXT:  Global #[[Q]] {{ *}}is TN[[QTN]] (has duplicate TN{{[0-9]+}})
// CHECK-NEXT:  (Replace Exposed USEs of TN{{[0-9]+ *}} with TN[[QTN]])
// CHECK-NOT:   has duplicate
// CHECK:       Find_Globals Completed
// Two literal loads (0.01 and 0.5), no copies of them.
// ASM-LABEL:   .steps:
// ASM:         lfd %f{{[0-9]+}},0(%r[[POOL:[0-9]+]])
// ASM-NEXT:    lfd %f{{[0-9]+}},8(%r[[POOL]])
// ASM-NOT:     fmr
// ASM:         bclr

#include <stdio.h>

static double v[3][8];

// The step is hoisted out of each of the three loops and loaded three
// times before them; 0.5 is another literal and keeps its own register.
__attribute__((noinline)) static void steps(int n, double dt) {
  for (int r = 0; r < n; r++) {
    for (int i = 0; i < 8; i++) v[0][i] += 0.01 * v[1][i];
    for (int i = 0; i < 8; i++) v[1][i] -= 0.01 * v[2][i];
    for (int i = 0; i < 8; i++) v[2][i] += 0.01 * v[0][i] + 0.5 * dt;
  }
}

int main(void) {
  for (int k = 0; k < 3; k++)
    for (int i = 0; i < 8; i++) v[k][i] = k + i * 0.25;
  steps(50, 0.125);
  for (int k = 0; k < 3; k++) printf("%.9f %.9f\n", v[k][0], v[k][7]);
  return 0;
}
