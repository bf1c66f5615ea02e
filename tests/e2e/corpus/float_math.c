/* Floating point: Newton square roots, series, rounding by conversion,
   float and double mixing, comparisons with negative zero and small
   values, and accumulated error kept bit for bit. */
#include "kout.h"

/* Each step averages r with x / r. For 1e-8 the start value 1 is roughly halved until it nears
   1e-4, which the fixed 40 rounds leave room for. */
double newton_sqrt(double x) {
  double r = x > 1 ? x / 2 : 1;
  int i;
  for (i = 0; i < 40; ++i) r = (r + x / r) / 2;
  return r;
}

double exp_series(double x) {
  double term = 1, sum = 1;
  int n;
  for (n = 1; n < 30; ++n) {
    term *= x / n;
    sum += term;
  }
  return sum;
}

float harmonic_f(int n) {
  float s = 0;
  int i;
  /* Terms are added from largest to smallest in float; another order could round differently. */
  for (i = 1; i <= n; ++i) s += 1.0f / i;
  return s;
}

double poly(double x) { return ((2.5 * x - 1.25) * x + 0.5) * x - 3; }

int main(void) {
  double xs[] = {0.5, 2, 10, 12345.678, 1e-8};
  double negz = -0.0, tiny = 1e-300;
  float f = 1.1f;
  int i;
  for (i = 0; i < 5; ++i) {
    out_d(newton_sqrt(xs[i])); putchar(' ');
    out_d(exp_series(xs[i] > 5 ? 1 : xs[i])); putchar(' ');
    out_d(poly(xs[i])); putchar('\n');
  }
  out_f(harmonic_f(1000)); putchar('\n');
  /* Prints 5: -0.0 equals 0 and is not below it, but its reciprocal is negative infinity. */
  out_kv("negz", (negz == 0) + (negz < 0) * 2 + (1 / negz < 0) * 4);
  /* Prints 3: 1e-600 underflows to zero, while 1e-310 survives as a subnormal. */
  out_kv("tiny", (tiny * tiny == 0) + (tiny / 1e10 > 0) * 2);
  for (i = -3; i <= 3; ++i) {
    double d = i * 1.75;
    out_kv("trunc", (long long)d);
    out_kv("round", (long long)(d + (d < 0 ? -0.5 : 0.5)));
  }
  out_d(f * 3.0); putchar('\n');
  out_f(f * 3.0f); putchar('\n');
  /* The float product is rounded and the double one is exact, so the difference is 2^-23. */
  out_d((double)(f * 3.0f) - f * 3.0); putchar('\n');
  out_kv("u2d", (long long)(double)4294967295u);
  out_kv("ll2d", (long long)(double)(1LL << 53) + 1);
  out_d((double)0xFFFFFFFFFFFFFFFFULL); putchar('\n');
  out_kv("d2u", (long long)(unsigned)3e9);
  return (int)newton_sqrt(1764);
}
