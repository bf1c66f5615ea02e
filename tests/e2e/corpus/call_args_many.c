/* Calls with many arguments: more floating arguments than registers, mixed integer widths, structures by value (small and large), variadic routines reading int/double/long long/structures, va_copy. */
#include <stdio.h>
#include <stdarg.h>
struct P { int x; short y; char z; };
struct Q { double d; int i; };
struct Big { int a[9]; };
/* Each argument is weighted by its position, so swapped or misplaced ones change the sum. Called
   with 1 to 17, it adds the squares to 1785, printed as 1785000. */
static double fd(double a, float b, double c, float d, double e, float f, double g, float h, double i, float j,
                 double k, float l, double m, float n, double o, int p, double q) {
  return a + 2 * b + 3 * c + 4 * d + 5 * e + 6 * f + 7 * g + 8 * h + 9 * i + 10 * j + 11 * k + 12 * l + 13 * m + 14 * n + 15 * o + 16 * p + 17 * q;
}
static long long fi(char a, short b, int c, long long d, unsigned char e, unsigned short f, unsigned g, unsigned long long h,
                    signed char i, long long j, int k, long long l) {
  return a + b * 2 + c * 3 + d * 4 + e * 5 + f * 6 + (long long)g * 7 + (long long)h * 8 + i * 9 + j * 10 + k * 11 + l * 12;
}
/* e arrives as 2^33 + 5 and its int conversion keeps the low 32 bits, 5. The scalar terms give 158
   and the loop 1536, so the result is 1694. */
static int fs(struct P a, int b, struct Q c, struct Big d, long long e, struct P f, double g, struct Big h) {
  int s = a.x + a.y + a.z + b + (int)c.d + c.i + (int)e + f.x * f.y * f.z + (int)g;
  for (int i = 0; i < 9; i++) s += d.a[i] * (i + 1) - h.a[i];
  d.a[0] = 999; /* callee copy */
  return s;
}
static double va(int n, ...) {
  va_list ap; va_start(ap, n); double t = 0;
  for (int i = 0; i < n; i++) {
    /* The types repeat every five arguments: int, double, long long, struct P, unsigned. The
       caller must pass them in that order, as va_arg cannot check. */
    switch (i % 5) {
    case 0: t += va_arg(ap, int); break;
    case 1: t += va_arg(ap, double) * 2; break;
    case 2: t += (double)va_arg(ap, long long) * 3; break;
    case 3: { struct P p = va_arg(ap, struct P); t += p.x + p.y + p.z; break; }
    case 4: t += va_arg(ap, unsigned) * 5.0; break;
    }
  }
  va_end(ap); return t;
}
static long long va2(const char *fmt, ...) {
  /* The copy is made before the first va_arg, so aq still starts at the first variadic argument. */
  va_list ap, aq; va_start(ap, fmt); va_copy(aq, ap); long long t = 0;
  /* Each letter of fmt picks the type to read, and anything but l or d means int. For the call in
     main, 3.9 is truncated to 3 and t reaches 471. */
  for (const char *p = fmt; *p; p++) t = t * 3 + (*p == 'l' ? va_arg(ap, long long) : *p == 'd' ? (long long)va_arg(ap, double) : va_arg(ap, int));
  /* Reads the same arguments again through aq, continuing from t, so a copy that shared its
     position with ap would show up. The final value is 7364056. */
  for (const char *p = fmt; *p; p++) t = t * 5 + (*p == 'l' ? va_arg(aq, long long) : *p == 'd' ? (long long)va_arg(aq, double) : va_arg(aq, int));
  va_end(aq); va_end(ap); return t;
}
int main(void) {
  printf("%d\n", (int)(fd(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17) * 1000));
  printf("%lld\n", fi(-1, -2, -3, -4, 250, 65000, 4000000000u, 0x8000000000000000ULL, -9, 1LL << 40, -11, -12));
  struct P p = {1, 2, 3}, p2 = {4, 5, 6}; struct Q q = {7.5, 8}; struct Big b, b2;
  for (int i = 0; i < 9; i++) b.a[i] = i * i, b2.a[i] = -i;
  /* fs overwrites a[0] only in its own copy, so b.a[0] prints 0. */
  printf("%d %d\n", fs(p, 10, q, b, 1LL << 33 | 5, p2, 2.75, b2), b.a[0]);
  printf("%d\n", (int)va(10, 1, 2.5, 3LL << 32, p, 4000000000u, -6, 0.25, -7LL, p2, 9u));
  printf("%lld\n", va2("ildlii", 1, 2LL, 3.9, -4LL, 5, 6));
  printf("%s %d %lld %.3f %c %u\n", "mix", -5, -5LL, 2.5, 'k', 7u);
  return 0;
}
