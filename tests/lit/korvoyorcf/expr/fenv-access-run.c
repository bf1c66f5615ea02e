// Under "#pragma STDC FENV_ACCESS ON" (at file scope, and in a block) the
// floating-point operations keep the rounding mode of the moment and raise
// their flags: no constant folding of an inexact or exceptional result, no
// negation moved across a rounding ((-a) * b is not -(a * b) rounding
// downward), and constant conversions that round are done at run time.  A
// static initializer is still folded when the unit is translated.  The
// reference is the cross compiler with -frounding-math, at -O0 (its -O2
// fuses multiplies and adds, which the program avoids anyway).
// RUN: rm -rf %t && mkdir -p %t
// RUN: KORVO_REF_CFLAGS=-frounding-math %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o0
// RUN: diff %t/ref %t/o0
// RUN: KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o2
// RUN: diff %t/ref %t/o2
#include <fenv.h>
#include <stdio.h>

/* Folded when the unit is translated: nearest, whatever the run-time mode. */
static double third_static = 1.0 / 3.0;
static volatile double v_one = 1.0, v_three = 3.0, v_tenth = 0.1, v_big = 1e308, v_zero = 0.0;
static volatile float vf_tenth = 0.1f;

#pragma STDC FENV_ACCESS ON
static void ops(double *r, float *f, int *flags) {
  double a = v_one, b = v_three, t = v_tenth, z = v_zero;
  float ft = vf_tenth;
  feclearexcept(FE_ALL_EXCEPT);
  r[0] = (-t) * b;
  r[1] = t * (-b);
  r[2] = (-a) / b;
  r[3] = a / (-b);
  r[4] = 1.0 / 3.0;
  r[5] = -1.0 / 3.0;
  r[6] = 0.1 + 0.2;
  r[7] = (-t) * (1.0 / 3.0);
  r[8] = (-t) * 3.0;
  r[9] = -(t / 3.0);
  r[10] = (double)(float)(1.0 / 3.0);
  r[11] = (t + 1.0) - 1.0;
  f[0] = 1.0f / 3.0f;
  f[1] = (float)t;
  f[2] = -ft * 3.0f;
  f[3] = (float)(-t);
  f[4] = -0.1;
  r[15] = -(t - b);
  r[16] = (double)9007199254740993LL;
  flags[0] = fetestexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);
  r[12] = 1e308 * 10.0;
  flags[1] = fetestexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);
  r[13] = 1.0 / z;
  flags[2] = fetestexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);
  r[14] = z - z;
  flags[3] = fetestexcept(FE_ALL_EXCEPT);
}
#pragma STDC FENV_ACCESS OFF

static void block_scope(double *r) {
  double t = v_tenth;
  {
#pragma STDC FENV_ACCESS ON
    r[0] = 2.0 / 3.0;
    r[1] = (-t) * 3.0;
  }
}

static const struct {
  int mode;
  const char *name;
} modes[] = {{FE_TONEAREST, "nearest"}, {FE_TOWARDZERO, "zero"}, {FE_UPWARD, "up"}, {FE_DOWNWARD, "down"}};

int main(void) {
  for (unsigned i = 0; i < sizeof modes / sizeof modes[0]; ++i) {
    double r[17], s[2];
    float f[5];
    int flags[4];
    fesetround(modes[i].mode);
    ops(r, f, flags);
    block_scope(s);
    fesetround(FE_TONEAREST);
    printf("%s:\n", modes[i].name);
    for (int k = 0; k < 17; ++k) printf(" %a", r[k]);
    printf("\n");
    for (int k = 0; k < 5; ++k) printf(" %a", (double)f[k]);
    printf("\n %a %a\n", s[0], s[1]);
    for (int k = 0; k < 4; ++k) printf(" %#x", flags[k]);
    printf("\n");
  }
  printf("static %a\n", third_static);
  return 0;
}
