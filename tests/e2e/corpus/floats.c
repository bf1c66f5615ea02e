// EXACT-FP: a sum of 0.1 repeated ten times, reassociated and folded under fast math
#include <stdio.h>
// Horner's scheme for 3x^3 - 2x^2 + 0.5x - 7.25, so x = 0 leaves just -7.25.
static double poly(double x) { return ((3.0 * x - 2.0) * x + 0.5) * x - 7.25; }
static float halve(float f) { return f / 2; }
// Newton's iteration with a fixed sixty rounds and no convergence test. The start is at least 1
// and not below the root: for v = 0.25 it goes from 1 to 0.625 and down towards 0.5.
static double sqrt_newton(double v) {
  double x = v > 1 ? v : 1;
  int i;
  for (i = 0; i < 60; ++i) x = 0.5 * (x + v / x);
  return x;
}
int main(void) {
  double d = 0;
  float f = 1;
  int i;
  for (i = 0; i < 10; ++i) d += 0.1;
  printf("%.17g %d\n", d, d == 1.0);
  for (i = 0; i < 30; ++i) f = halve(f);
  printf("%.9g\n", f);
  for (i = -3; i <= 3; ++i) printf("%.6f ", poly(i * 0.75));
  printf("\n");
  printf("%.15g %.15g %.15g\n", sqrt_newton(2), sqrt_newton(1e6), sqrt_newton(0.25));
  {
    double a = 1e308, b = 1e-308, z = 0;
    printf("%g %g %g\n", a * 10, b / 1e10, -z);
    printf("%d %d %d\n", a > b, z == -z, (a * 10) > a);
  }
  {
    float x = 16777216.0f;
    // 16777216 is 2^24, where floats are 2 apart, so adding 1 is lost in float but kept in double.
    printf("%.1f %.1f\n", x + 1.0f, (double)x + 1.0);
    printf("%d %u %lld\n", (int)-3.99, (unsigned)3.99, (long long)-1e15);
    printf("%g %g\n", (double)(float)0.1, (float)(1.0 / 3.0));
  }
  {
    double s = 0;
    for (i = 1; i <= 1000; ++i) s += 1.0 / ((double)i * i);
    printf("%.12f\n", s);
  }
  return 0;
}
