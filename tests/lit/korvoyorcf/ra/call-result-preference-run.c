// A global whose value a call returns, made in the call's block and
// living on past it (the block has no call after it), prefers the call's
// result register in global allocation: the divisor of v / d stays in r3,
// with no copy after the call. A result another call follows, and a
// floating result, run as the reference too.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck %s < %t/o2.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O1" "-O2" "-O3" "-Xreg=2 -Xmopt=1" "-O1 -Xreg=2"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O1: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -O1 -Xreg=2: same

// CHECK-LABEL: {{^}}.quot:
// CHECK:       bl	.next
// CHECK-NEXT:  nop
// CHECK-NEXT:  cmpwi	0,%r3,0
// CHECK:       divw	%r{{[0-9]+}},%r{{[0-9]+}},%r3
// CHECK:       .size	.quot,

#include <stdio.h>
#define N __attribute__((noinline))
static int calls;
N static long next(long k) { calls++; return (k * 7 + 3) % 11 - 2; }
N static double half(double x) { calls++; return x / 2 - 1; }

// The quotient's divisor, a call's result, lives on into the next block:
// it stays in the result register.
N long quot(long v, int n) {
  for (int i = 0; i < n; i++) {
    long d = next(v + i);
    v = d ? v / d : v + 1;
  }
  return v;
}
// A floating result the same way.
N double fquot(double v, int n) {
  for (int i = 0; i < n; i++) {
    double d = half(v + i);
    if (d != 0) v = v / d; else v += 1;
  }
  return v;
}
// A result that another call follows is kept where the calls leave it.
N long across(long v, int n) {
  for (int i = 0; i < n; i++) {
    long d = next(v);
    long e = next(d + i);
    v = d > e ? d - e : e + d * 2;
  }
  return v;
}
int main(void) {
  printf("%ld %g %ld %d\n", quot(1000, 9), fquot(3.5, 6), across(5, 7), calls);
  return 0;
}
