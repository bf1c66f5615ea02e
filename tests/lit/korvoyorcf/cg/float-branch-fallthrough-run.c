// A floating compare whose true target falls through branches to the
// false target on the tested bit clear (ble, bge, bne ... after fcmpu) in
// optimised code, one branch where unoptimised code keeps a branch over a
// jump. The condition failing includes unordered operands: every relation
// meets NaNs, infinities, signed zeros and equal values, and the results
// are diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O1" "-Xreg=2 -Xmopt=1" "-O0"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O0 -s %t/o0.s %s
// RUN: FileCheck --check-prefix=O0 %s < %t/o0.s

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -O0: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

static volatile int hits;
#define REL(name, T, op)                     \
  NOINLINE int name(T a, T b) {              \
    int r = 1;                               \
    if (a op b) {                            \
      hits++;                                \
      r = 7;                                 \
    }                                        \
    return r * 3;                            \
  }
REL(gt_d, double, >)
REL(lt_d, double, <)
REL(ge_d, double, >=)
REL(le_d, double, <=)
REL(eq_d, double, ==)
REL(ne_d, double, !=)
REL(gt_f, float, >)
REL(le_f, float, <=)
// CHECK-LABEL: .gt_d:
// CHECK: fcmpu
// CHECK-NEXT: ble
// CHECK-LABEL: .lt_d:
// CHECK: fcmpu
// CHECK-NEXT: bge
// CHECK-LABEL: .ge_d:
// CHECK: cror
// CHECK-NEXT: bne
// CHECK-LABEL: .le_d:
// CHECK: cror
// CHECK-NEXT: bne
// CHECK-LABEL: .gt_f:
// CHECK: fcmpu
// CHECK-NEXT: ble
// O0-LABEL: .gt_d:
// O0: fcmpu
// O0-NEXT: bgt
// O0-NEXT: b{{[[:space:]]}}

// Two compares per element; most elements take neither arm.
NOINLINE void clamp(float *z, int n) {
  for (int i = 0; i < n; i++) z[i] = z[i] > 100.0f ? 100.0f : (z[i] < -100.0f ? -100.0f : z[i]);
}
// CHECK-LABEL: .clamp:
// CHECK: fcmpu
// CHECK-NEXT: ble
// CHECK: fcmpu
// CHECK-NEXT: bge
// CHECK-NEXT: fmr
// CHECK-NEXT: ..L.
// CHECK-NEXT: stfs
// CHECK: bdnz

int main(void) {
  const double inf = __builtin_inf(), nan = __builtin_nan("");
  const double v[] = {0.0, -0.0, 1.0, -1.0, 2.5, inf, -inf, nan, -nan, 1e-310};
  const int n = (int)(sizeof v / sizeof v[0]);
  unsigned h = 0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      double a = v[i], b = v[j];
      int r[] = {gt_d(a, b), lt_d(a, b), ge_d(a, b), le_d(a, b), eq_d(a, b), ne_d(a, b),
                 gt_f((float)a, (float)b), le_f((float)a, (float)b)};
      for (int k = 0; k < 8; k++) h = h * 31 + (unsigned)r[k];
      printf("%d%d%d%d%d%d%d%d%c", r[0] / 7, r[1] / 7, r[2] / 7, r[3] / 7, r[4] / 7, r[5] / 7, r[6] / 7, r[7] / 7,
             j == n - 1 ? '\n' : ' ');
    }
  float z[12] = {0.0f, 150.0f, -150.0f, 100.0f, -100.0f, 99.5f, -100.5f, (float)nan, (float)inf, (float)-inf, 3.0f, -0.0f};
  clamp(z, 12);
  for (int i = 0; i < 12; i++) printf("%g ", (double)z[i]);
  printf("\nhits %d hash %u\n", hits, h);
  return 0;
}
