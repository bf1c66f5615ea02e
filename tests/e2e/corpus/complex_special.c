/* Infinities, NaNs and signed zeros in complex arithmetic: the products
   and quotients C99 Annex G recovers from NaN (an infinite operand gives
   an infinite result, a finite value divided by an infinite one zero, a
   nonzero value divided by zero an infinity), and the sign of zero parts
   through negation, conjugation and conversions. NaNs are shown by
   isnan, not printed (their sign is not portable). */
#include <complex.h>
#undef CMPLX
#undef CMPLXF
#include <math.h>
#include <stdio.h>

#define CMPLX(x, y) __builtin_complex((double)(x), (double)(y))
#define CMPLXF(x, y) __builtin_complex((float)(x), (float)(y))

static void part(double x) {
  if (isnan(x)) printf(" nan");
  else if (isinf(x)) printf(" %sinf", x < 0 ? "-" : "+");
  else printf(" %s%g", signbit(x) ? "-" : "+", fabs(x));
}
static void show(const char *what, double _Complex z) {
  printf("%-12s", what);
  part(creal(z));
  part(cimag(z));
  printf("\n");
}
static void showf(const char *what, float _Complex z) { show(what, z); }

int main(void) {
  volatile double inf = HUGE_VAL, zero = 0.0, nan = inf - inf;
  double _Complex one_one = 1.0 + 1.0 * I;
  double _Complex inf_re = CMPLX(inf, 0.0), inf_both = CMPLX(inf, inf), nan_both = CMPLX(nan, nan);
  double _Complex inf_nan = CMPLX(inf, nan), zero_z = CMPLX(zero, zero);
  show("inf*(1+i)", inf_re * one_one);
  show("(inf,nan)*2i", inf_nan * (2.0 * I));
  show("(inf,inf)*(1+i)", inf_both * one_one);
  show("(1+i)*(inf,nan)", one_one * inf_nan);
  show("nan*(1+i)", nan_both * one_one);
  show("(1+i)/0", one_one / zero_z);
  show("(-1+i)/0", CMPLX(-1.0, 1.0) / zero_z);
  show("(1+i)/inf", one_one / inf_both);
  show("(1+i)/(inf,0)", one_one / inf_re);
  show("inf/(1+i)", inf_re / one_one);
  show("(inf,nan)/(2+i)", inf_nan / (2.0 + 1.0 * I));
  show("0/0", zero_z / zero_z);
  show("nan/(1+i)", nan_both / one_one);
  float _Complex finf = CMPLXF(inf, 1.0f);
  showf("float inf*i", finf * (1.0f * I));
  showf("float 1/0", CMPLXF(1.0f, 0.0f) / CMPLXF(0.0f, 0.0f));
  /* Signed zeros. */
  double _Complex pz = CMPLX(0.0, 0.0);
  show("-(0,0)", -pz);
  show("conj(0,0)", conj(pz));
  show("(0,-0)+(-0,0)", CMPLX(0.0, -0.0) + CMPLX(-0.0, 0.0));
  show("(-0,-0)-(0,0)", CMPLX(-0.0, -0.0) - pz);
  show("(double)-0f", (double _Complex)(-0.0f));
  printf("eq nan %d ne nan %d eq -0 %d\n", nan_both == nan_both, nan_both != nan_both, CMPLX(-0.0, 0.0) == pz);
  printf("truth nan %d\n", nan_both ? 1 : 0);
  return 0;
}
