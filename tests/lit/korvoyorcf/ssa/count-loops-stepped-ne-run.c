// A loop tested with "!=" that steps by more than 1 ends on its test only
// when the distance is a multiple of the step; otherwise another exit ends
// it. Its count cannot be rounded up from the distance: i = 0 stepping by
// 4 to x = 1 runs until the break (101 times), not once.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-Xreg=2" %S/../../../e2e/run-c.sh %s' > %t/reg2
// RUN: diff %t/ref %t/reg2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: diff %t/ref %t/o2
// A distance the literals show to be a multiple still makes a count loop.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -I%S/../../../e2e/include -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
#include <stdio.h>
#define NOINLINE __attribute__((noinline))
NOINLINE int up(int x) { int i, s = 0; for (i = 0; i != x; i += 4) { s++; if (s > 100) break; } return s; }
NOINLINE int down(int x) { int i, s = 0; for (i = 0; i != x; i -= 2) { s++; if (s > 50) break; } return s; }
NOINLINE unsigned uup(unsigned x) { unsigned i, s = 0; for (i = 1; i != x; i += 8) { s++; if (s > 70) break; } return s; }
// CHECK-LABEL: fixed:
// CHECK: mtctr
// CHECK: bdnz
NOINLINE int fixed(int *p) { int i, s = 0; for (i = 0; i != 64; i += 4) s += p[i]; return s; }
int main(void) {
  static const int xs[] = {0, 1, 2, 3, 4, 5, 8, 9, -1, -2, -4, -6, 17, 400, 401};
  static int v[64];
  unsigned k;
  for (k = 0; k < 64; k++) v[k] = (int)k;
  for (k = 0; k < sizeof xs / sizeof xs[0]; k++)
    printf("%d: %d %d %u\n", xs[k], up(xs[k]), down(xs[k]), uup((unsigned)xs[k]));
  printf("%d\n", fixed(v));
  return 0;
}
