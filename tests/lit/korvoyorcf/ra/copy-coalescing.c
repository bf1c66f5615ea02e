// Global copy coalescing: when a block ends its definitions of a global x
// with a copy y = x and y keeps that value wherever x's value lives on,
// the reads of y there read x, and y (left without reads) goes.  A y that
// changes on the way, or of another size or register file, stays; so does
// every copy under -tt13,0x100.  The programs print what the reference
// build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -Xreg=2 -Xmopt=1 -tt13,0x81 -s %t/on.s %s > %t/on.trace
// RUN: FileCheck %s < %t/on.trace
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -Xreg=2 -Xmopt=1 -tt13,0x181 -s %t/off.s %s > %t/off.trace
// RUN: FileCheck --check-prefix=OFF %s < %t/off.trace
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-Xreg=2 -Xmopt=1" "-Xreg=1 -Xmopt=1" "-O2"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -Xreg=1 -Xmopt=1: same
// RAN-NEXT: -O2: same
// OFF-NOT: has duplicate

#include <stdio.h>

// CHECK-LABEL: Begin Find_Globals
// CHECK:       global {{ *}}[[X:[0-9]+]]:  TN[[XTN:[0-9]+]] {{.*}}(symbol "x")
// CHECK:       Global #[[X]] {{ *}}is TN[[XTN]] (has duplicate TN{{[0-9]+}})
// CHECK-NEXT:  (Replace Exposed USEs of TN{{[0-9]+ *}} with TN[[XTN]])
// CHECK-NOT:   (symbol "y")
// CHECK:       Find_Globals Completed
int same(int a, int n) {
  int x = a * 3 + n;
  int y = x;
  int s = 0;
  for (int i = 0; i < n; i++) s += x * i + y;
  return s;
}

// y changes in the loop: it keeps its own value.
// CHECK-LABEL: Begin Find_Globals
// CHECK-NOT:   has duplicate
// CHECK:       Find_Globals Completed
int changed(int a, int n) {
  int x = a * 3 + n;
  int y = x;
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += x * i + y;
    if (s & 1) y++;
  }
  return s;
}

// Another size: no copy to coalesce.
// CHECK-LABEL: Begin Find_Globals
// CHECK-NOT:   has duplicate
// CHECK:       Find_Globals Completed
long long widened(int a, int n) {
  int x = a * 3 + n;
  long long y = x;
  long long s = 0;
  for (int i = 0; i < n; i++) s += x * i + y;
  return s;
}

// x is defined again on one way into the join: y keeps its own value.
// CHECK-LABEL: Begin Find_Globals
// CHECK-NOT:   has duplicate
// CHECK:       Find_Globals Completed
int joined(int a, int n) {
  int x = a + 1;
  int y = x;
  if (n > 3) x = n;
  return x * 7 + y;
}

int main(void) {
  for (int n = 0; n < 6; n++) printf("%d %d %lld %d\n", same(n, n + 2), changed(n, n + 3), widened(n, n), joined(n, n));
  return 0;
}
