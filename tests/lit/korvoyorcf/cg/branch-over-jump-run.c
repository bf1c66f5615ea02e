// sqrt is the hardware square root, and the library call only when that
// is a NaN (to set errno): once allocation leaves the arm that keeps the
// hardware result empty, the compare's branch went over a block that only
// jumps to the join ("bne L1; b L2; L1:"). In optimised code the branch
// now goes to the join on the opposite bit and the jump goes ("beq L2"),
// exact for unordered operands too. Unoptimised code keeps its arm. The
// results, errno's and the hinted form (-Xbranchhint) run as the
// reference build does.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck %s < %t/o2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x10 -s %t/o2.o %s | FileCheck --check-prefix=STEP %s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O1 -Xreg=2" "-O2 -Xbranchhint=1" "-O0"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O1 -Xreg=2: same
// RAN-NEXT: -O2 -Xbranchhint=1: same
// RAN-NEXT: -O0: same

#include <errno.h>
#include <math.h>
#include <stdio.h>
#define NOINLINE __attribute__((noinline))

// CHECK-LABEL: {{^}}.norm:
// CHECK:       fsqrt
// CHECK-NEXT:  fcmpu 0,[[R:%f[0-9]+]],[[R]]
// CHECK-NEXT:  beq 0, ..L.[[JOIN:[0-9]+]]
// CHECK-NOT:   {{^}}	b	
// CHECK:       bl .sqrt
// CHECK:       ..L.[[JOIN]]:
// STEP:        opt: {{ *[0-9]+}} norm branch over a jump inverted
NOINLINE double norm(double a, double b) { return sqrt(a * a + b * b); }
NOINLINE float root(float a) { return sqrtf(a); }

int main(void) {
  static const double in[] = {3.0, 0.0, -0.0, 1e-300, 1e300, -4.0, INFINITY, -INFINITY, NAN};
  for (int i = 0; i < 9; i++) {
    errno = 0;
    double r = norm(in[i], 4.0);
    double s = sqrt(in[i]);
    int e = errno;
    errno = 0;
    float f = root((float)in[i]);
    printf("%g %g %d %g %d\n", r, s, e != 0, (double)f, errno != 0);
  }
  return 0;
}
