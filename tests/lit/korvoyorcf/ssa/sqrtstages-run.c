// Under -Xfastmath 1.0f / sqrtf(x) becomes the reciprocal square root
// estimate (frsqrte) refined by Newton-Raphson steps, each two
// multiplies, a negative multiply-subtract and a multiply-add:
// -Xsqrtstages=N (1 to 5, on the command line or by a pragma for the
// routines after it) gives N steps, 3 without it. Without -Xfastmath the
// division and square root stay. The results agree with the reference
// build's to the digits printed.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: for o in "" -Xsqrtstages=1 -Xsqrtstages=5 -DPRAGMA; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xfastmath $o -s %t/r.s %s; \
// RUN:   echo "stages $o: $(sed -n '/^\.rs:/,/\.size/p' %t/r.s | grep -c fnmsubs) $(grep -c frsqrte %t/r.s)"; \
// RUN:   sed -n '/^\.rs2:/,/\.size/p' %t/r.s | grep -c fnmsubs; \
// RUN: done > %t/counts
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/plain.s %s
// RUN: echo "plain: $(grep -c frsqrte %t/plain.s) $(grep -c fdivs %t/plain.s)" >> %t/counts
// RUN: FileCheck --input-file=%t/counts %s
// CHECK:      stages : 3 2
// CHECK-NEXT: 3
// CHECK-NEXT: stages -Xsqrtstages=1: 1 2
// CHECK-NEXT: 1
// CHECK-NEXT: stages -Xsqrtstages=5: 5 2
// CHECK-NEXT: 5
// CHECK-NEXT: stages -DPRAGMA: 3 2
// CHECK-NEXT: 2
// CHECK-NEXT: plain: 0 2
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2 -Xfastmath" "-O2 -Xfastmath -Xsqrtstages=1" "-O2 -Xfastmath -Xsqrtstages=5" "-O2 -Xfastmath -DPRAGMA"; do \
// RUN:   KORVO_E2E_CFLAGS="$o" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN --input-file=%t/runs %s
// RAN:      -O2 -Xfastmath: same
// RAN-NEXT: -O2 -Xfastmath -Xsqrtstages=1: same
// RAN-NEXT: -O2 -Xfastmath -Xsqrtstages=5: same
// RAN-NEXT: -O2 -Xfastmath -DPRAGMA: same
#include <math.h>
#include <stdio.h>

__attribute__((noinline)) float rs(float x) { return 1.0f / sqrtf(x); }
#ifdef PRAGMA
#pragma control sqrtstages=2
#endif
__attribute__((noinline)) float rs2(float x, float s) { return s * (1.0f / sqrtf(x + 1.0f)); }

int main(void) {
  static const float v[] = {1.0f, 2.0f, 4.0f, 0.25f, 3.0f, 100.0f, 1e-6f, 12345.678f, 7e20f};
  for (unsigned i = 0; i < sizeof v / sizeof v[0]; i++) printf("%.5g %.5g\n", rs(v[i]), rs2(v[i], 2.0f));
  return 0;
}
