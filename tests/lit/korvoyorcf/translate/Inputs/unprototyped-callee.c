// The definitions that unprototyped-calls-run.c calls through declarations
// without a prototype.
#include <stdarg.h>
double add2(double a, double b) { return a + b; }
double take_float(c) float c; { return c; }
// Unprototyped callers pass promoted ints, which are narrowed to the declared types on entry.
int small_ints(c, s, u) signed char c; short s; unsigned char u; { return c * 1000000 + s * 10 + u; }
// The last two weigh 100 and 1000, so swapping or misplacing them changes the sum.
double many_floats(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15)
  float a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15;
{ return a1 + a2 + a3 + a4 + a5 + a6 + a7 + a8 + a9 + a10 + a11 + a12 + a13 + a14 * 100 + a15 * 1000; }
// With b and d both 0.5, the subtracted 500 and 5 cancel their terms.
int mixed(a, b, c, d, e) char a; float b; short c; double d; int e;
{ return a * 10000 + (int)(b * 1000) - 500 + c * 100 + (int)(d * 10) - 5 + e; }
int sum_doubles(int n, ...) {
  va_list l;
  double s = 0;
  va_start(l, n);
  // Each variable argument must be a double, with at least n of them.
  for (int i = 0; i < n; i++) s += va_arg(l, double);
  va_end(l);
  return (int)(s * 10);
}
