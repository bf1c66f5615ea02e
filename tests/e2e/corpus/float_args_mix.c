/* Floating arguments past the 13 floating registers mixed with integers and single-float structures, float results through routine pointers, variadic floats (promoted to double) after many fixed floats, float and double results of conditional expressions. */
#include <stdio.h>
#include <stdarg.h>
/* The small structures hold a single float, a single double, two floats, or a double beside an
   int, so that mixed takes members of several shapes between its scalar arguments. */
struct F1 { float f; };
struct D1 { double d; };
struct FF { float a, b; };
struct DI { double d; int i; };
/* The alternating signs and the extra weights on m to p make a lost or swapped late argument
   change the sum. With main's values it is -7.1875 + 46.5 + 82.5 + 101.5 + 148.5 = 371.8125. */
static double f16(float a, double b, float c, double d, float e, double f, float g, double h, float i, double j, float k, double l, float m, double n, float o, double p) {
  return a - b + c - d + e - f + g - h + i - j + k - l + m - n + o - p + o * 3 + p * 5 + n * 7 + m * 11;
}
static float mixed(int a, float b, long long c, double d, struct F1 e, short f, struct D1 g, struct FF h, char i, struct DI j, float k, double l, float m, double n, float o, float p) {
  return a + b + (float)c + (float)d + e.f + f + (float)g.d + h.a * h.b + i + (float)j.d + j.i + k + (float)l + m + (float)n + o + p;
}
static struct FF ret_ff(float a, float b) { struct FF r = {a + 1, b - 1}; return r; }
static struct F1 ret_f1(double x) { struct F1 r = {(float)(x * 2)}; return r; }
static double vfloats(int n, double a, double b, double c, double d, double e, double f, double g, double h, double i, double j, double k, double l, double m, ...) {
  va_list ap; va_start(ap, m);
  double s = a + b + c + d + e + f + g + h + i + j + k + l + m;
  /* A variadic float arrives as a double, so va_arg must name double, and n must not exceed the
     number of extra arguments. Scaling s in each round makes their order count. */
  for (int t = 0; t < n; t++) s = s * 1.5 + va_arg(ap, double);
  va_end(ap);
  return s;
}
typedef float (*mixed_fn)(int, float, long long, double, struct F1, short, struct D1, struct FF, char, struct DI, float, double, float, double, float, float);
/* A zero k gives a null pointer, so the result may be called only for a nonzero k. */
static mixed_fn pick(int k) { return k ? mixed : 0; }
int main(void) {
  printf("%.6f\n", f16(1.5f, 2.25, 3.5f, 4.75, 5.5f, 6.125, 7.5f, 8.0625, 9.5f, 10.5, 11.5f, 12.5, 13.5f, 14.5, 15.5f, 16.5));
  struct F1 e = {0.5f}; struct D1 g = {-2.0}; struct FF h = {3.0f, 4.0f}; struct DI j = {0.25, 9};
  /* 3LL << 33 has a zero low word, so the value depends on the high word arriving. */
  printf("%.4f\n", (double)mixed(1, 2.5f, 3LL << 33, 4.5, e, -6, g, h, 'a', j, 7.5f, 8.25, 9.5f, 10.75, 11.5f, 12.5f));
  /* With c only 3 the small arguments show in the float sum, 181.75, of which 'a' gives 97 and h
     gives 3 * 4. */
  printf("%.4f\n", (double)pick(1)(1, 2.5f, 3, 4.5, e, -6, g, h, 'a', j, 7.5f, 8.25, 9.5f, 10.75, 11.5f, 12.5f));
  struct FF r = ret_ff(1.25f, 2.5f);
  struct F1 q = ret_f1(3.25);
  printf("%.3f %.3f %.3f %.3f\n", (double)r.a, (double)r.b, (double)q.f, (double)ret_ff(5, 6).b);
  float fa = 1.1f, fb = 2.2f; int k = 2;
  printf("%.6f %.6f\n", vfloats(5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, fa, fb, 3.3, (double)fa * fb, 0.125),
         vfloats(2, .1, .2, .3, .4, .5, .6, .7, .8, .9, 1.0, 1.1, 1.2, 1.3, k > 1 ? fa : fb, k < 1 ? 1.0 : fb));
  double dv = k > 1 ? fa : 2.0;
  /* The conditional has type double because 1e30 does; the value narrows to float only on
     assignment. */
  float fv = k ? 1e30 : fb;
  printf("%.9g %.9g\n", dv, (double)fv);
  return 0;
}
