// Under "#pragma STDC FENV_ACCESS ON" the optimisers keep each
// floating-point operation where it is written, between the calls that set
// the rounding mode or clear and test the flags: no two equal operations
// under different modes become one, no invariant leaves a loop that changes
// the mode, no operation crosses fetestexcept, and none whose result is
// unused is dropped (it still raises its flags).  The reference is the cross
// compiler with -frounding-math at -O0.
// RUN: rm -rf %t && mkdir -p %t
// RUN: KORVO_REF_CFLAGS=-frounding-math %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: KORVO_E2E_CFLAGS=-O1 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o1
// RUN: diff %t/ref %t/o1
// RUN: KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o2
// RUN: diff %t/ref %t/o2
// RUN: KORVO_E2E_CFLAGS=-O3 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o3
// RUN: diff %t/ref %t/o3
// RUN: KORVO_E2E_CFLAGS="-O1 -Xreg=3" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o1r
// RUN: diff %t/ref %t/o1r
// The vector unit rounds to nearest whatever the mode: nothing is vectorised.
// RUN: KORVO_E2E_CFLAGS="-O3 -Xautovecreg=3" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/v
// RUN: diff %t/ref %t/v
#include <fenv.h>
#include <stdio.h>

static volatile double v_one = 1.0, v_three = 3.0, v_zero = 0.0, v_tenth = 0.1, v_small = 1e-20, v_tiny = 1e-300;
static volatile float vf_one = 1.0f, vf_three = 3.0f;
static const int up_down[4] = {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO, FE_TONEAREST};
double g_sum;

#pragma STDC FENV_ACCESS ON
/* One quotient, product and sum under two rounding modes: not one value. */
static void same_operands(double *r) {
  double x = v_one, y = v_three, t = v_tenth, s = v_small;
  fesetround(FE_UPWARD);
  r[0] = x / y;
  r[1] = t * y;
  r[2] = x + s;
  fesetround(FE_DOWNWARD);
  r[3] = x / y;
  r[4] = t * y;
  r[5] = x + s;
  fesetround(FE_TONEAREST);
}

/* Operations whose results nobody reads still raise their flags. */
static int unused_results(void) {
  double x = v_one, z = v_zero, t = v_tiny, s = v_small;
  int flags;
  feclearexcept(FE_ALL_EXCEPT);
  double q = x / z;
  (void)q;
  flags = fetestexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);
  double p = t * t;
  (void)p;
  flags |= fetestexcept(FE_ALL_EXCEPT) >> 8;
  feclearexcept(FE_ALL_EXCEPT);
  double u = x + s;
  (void)u;
  return flags | fetestexcept(FE_ALL_EXCEPT) >> 16;
}

/* Flags are read after the operations that raise them and cleared before. */
static int flag_order(double *r) {
  double x = v_one, z = v_zero, t = v_tiny;
  double q = x / z, p = t * t;
  feclearexcept(FE_ALL_EXCEPT);
  int before = fetestexcept(FE_ALL_EXCEPT);
  r[0] = q;
  r[1] = p;
  feclearexcept(FE_ALL_EXCEPT);
  q = x / z;
  int after = fetestexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);
  p = t * t;
  r[2] = q;
  r[3] = p;
  return before | after >> 8 | fetestexcept(FE_ALL_EXCEPT) >> 16;
}

/* Invariant operations in a loop that changes the mode. */
static void loop_invariants(double *r) {
  double x = v_one, y = v_three, t = v_tenth, s = v_small;
  for (int i = 0; i < 4; ++i) {
    fesetround(up_down[i]);
    r[i] = x / y;
    r[i + 4] = t * y;
    r[i + 8] = x + s;
  }
  fesetround(FE_TONEAREST);
}

/* In single precision, summed into a local and a global. */
static void loop_sums(float *r) {
  float x = vf_one, y = vf_three, s = 0;
  g_sum = 0;
  for (int i = 0; i < 4; ++i) {
    fesetround(up_down[i]);
    s += x / y;
    g_sum += (double)x / y;
    r[i] = s;
  }
  fesetround(FE_TONEAREST);
}

/* Partly redundant: computed on one path before the mode changes. */
static void partial(int c, double *r) {
  double x = v_one, y = v_three, t = v_tenth, s = v_small;
  r[0] = r[1] = r[2] = 0;
  if (c) {
    r[0] = x / y;
    r[1] = t * y;
    r[2] = x + s;
  }
  fesetround(FE_UPWARD);
  r[3] = x / y;
  r[4] = t * y;
  r[5] = x + s;
  fesetround(FE_TONEAREST);
}

/* Neighbouring single-precision operations, half of them per mode. */
static void neighbours(const float *x, const float *y, float *r) {
  fesetround(FE_UPWARD);
  r[0] = x[0] / y[0];
  r[1] = x[1] / y[1];
  r[2] = x[2] * y[2];
  r[3] = x[3] * y[3];
  fesetround(FE_DOWNWARD);
  r[4] = x[4] / y[4];
  r[5] = x[5] / y[5];
  r[6] = x[6] * y[6];
  r[7] = x[7] * y[7];
  fesetround(FE_TONEAREST);
}
#pragma STDC FENV_ACCESS OFF

static void print(const char *name, const double *r, int n) {
  printf("%s", name);
  for (int i = 0; i < n; ++i) printf(" %a", r[i]);
  printf("\n");
}

int main(void) {
  double r[12];
  float f[8], fx[8], fy[8];
  same_operands(r);
  print("same", r, 6);
  printf("unused %#x\n", unused_results());
  printf("order %#x\n", flag_order(r));
  print("order", r, 4);
  loop_invariants(r);
  print("loop", r, 12);
  loop_sums(f);
  for (int i = 0; i < 4; ++i) r[i] = f[i];
  r[4] = g_sum;
  print("sums", r, 5);
  partial(1, r);
  print("partial", r, 6);
  for (int i = 0; i < 8; ++i) fx[i] = (float)v_tenth, fy[i] = vf_three;
  neighbours(fx, fy, f);
  for (int i = 0; i < 8; ++i) r[i] = f[i];
  print("neighbours", r, 8);
  return 0;
}
