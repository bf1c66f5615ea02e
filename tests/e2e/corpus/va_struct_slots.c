/* Variadic reads of structures, doubles and long longs in every slot position (register and stack words), structures returned by value mixed with floats. */
#include <stdio.h>
#include <stdarg.h>
/* The seven structures range from 1 byte to 28 (with a 4-byte int), some not a multiple of a word,
   so va_arg has to step over differing sizes, padding and alignment. */
struct S1 { char c; };
struct S3 { char a, b, c; };
struct S8 { int a, b; };
struct SD { double d; };
struct SF { float f; int i; };
struct SM { double d; char c; long long l; };
struct SB { int a[7]; };
/* Each letter of k picks the type of the next va_arg, so letters and arguments must agree in
   number, order and type; a mismatch also misreads all that follows. The total is folded as t * 7
   + v, which makes it depend on order: values 1, 2 give 9, but 2, 1 give 15. */
static long long sum_kinds(const char *k, ...) {
  va_list ap; va_start(ap, k); long long t = 0; int pos = 0;
  for (const char *p = k; *p; p++, pos++) {
    long long v = 0;
    switch (*p) {
    case 'i': v = va_arg(ap, int); break;
    case 'l': v = va_arg(ap, long long); break;
    /* Scaling by 8 before truncation keeps eighths visible in the integer result: 14.5 becomes
       116. */
    case 'd': v = (long long)(va_arg(ap, double) * 8); break;
    /* A char inside a structure is not promoted to int as a bare char argument would be, so it has
       to be read as struct S1. */
    case '1': { struct S1 s = va_arg(ap, struct S1); v = s.c; break; }
    /* Each member gets its own decimal place, so swapped bytes show up: {1, 2, 3} gives 10203. */
    case '3': { struct S3 s = va_arg(ap, struct S3); v = s.a * 10000 + s.b * 100 + s.c; break; }
    case '8': { struct S8 s = va_arg(ap, struct S8); v = (long long)s.a * 1000 + s.b; break; }
    case 'D': { struct SD s = va_arg(ap, struct SD); v = (long long)(s.d * 4); break; }
    case 'F': { struct SF s = va_arg(ap, struct SF); v = (long long)(s.f * 2) + s.i; break; }
    case 'M': { struct SM s = va_arg(ap, struct SM); v = (long long)s.d + s.c + s.l; break; }
    /* Horner's scheme in base 3 makes each element's position count: 1 to 7 runs through 1, 5, 18,
       58, 179, 543 and ends at 1636. */
    case 'B': { struct SB s = va_arg(ap, struct SB); for (int i = 0; i < 7; i++) v = v * 3 + s.a[i]; break; }
    }
    printf("  %d:%c=%lld\n", pos, *p, v);
    t = t * 7 + v;
  }
  va_end(ap);
  return t;
}
static struct SM mk(double d, char c, long long l) { struct SM s; s.d = d; s.c = c; s.l = l; return s; }
static struct SF mkf(float f, int i) { struct SF s = {f, i}; return s; }
/* The differing weights expose arguments that trade places. The call in main adds 2.25 + 2.5 + 7.5
   + 3 + 3.75 + 1 + 2 + 3 and gets 25. */
static struct SD passd(struct SD a, double b, struct SF c, float d, struct SM e) {
  struct SD r; r.d = a.d + b * 2 + c.f * 3 + c.i + d * 5 + e.d + e.c + (double)e.l; return r;
}
static double vsum(int n, ...) {
  va_list ap; va_start(ap, n); double t = 0;
  /* Even positions must hold an int and odd ones a double. Only the chosen branch of the
     conditional runs, so one argument is consumed per pass. */
  for (int i = 0; i < n; i++) t = t * 2 + (i & 1 ? va_arg(ap, double) : (double)va_arg(ap, int));
  va_end(ap); return t;
}
int main(void) {
  struct S1 s1 = {'x'}; struct S3 s3 = {1, 2, 3}; struct S8 s8 = {-5, 77};
  struct SD sd = {2.25}; struct SF sf = {1.5f, -9}; struct SM sm = mk(3.5, 7, 1LL << 40);
  struct SB sb = {{1, 2, 3, 4, 5, 6, 7}};
  /* A long long in every slot position from 1 to 9 (the register words are r4..r10). */
  for (int shift = 0; shift < 9; shift++) {
    long long r = 0;
    /* The case number equals the count of ints placed ahead of the long long, which moves it along
       one word at a time. */
    switch (shift) {
    case 0: r = sum_kinds("l", 0x123456789LL); break;
    case 1: r = sum_kinds("il", 1, 0x123456789LL); break;
    case 2: r = sum_kinds("iil", 1, 2, -0x123456789LL); break;
    case 3: r = sum_kinds("iiil", 1, 2, 3, 0x7fffffffffffLL); break;
    case 4: r = sum_kinds("iiiil", 1, 2, 3, 4, 0x123456789LL); break;
    case 5: r = sum_kinds("iiiiil", 1, 2, 3, 4, 5, 0x123456789LL); break;
    case 6: r = sum_kinds("iiiiiil", 1, 2, 3, 4, 5, 6, 0x123456789LL); break;
    case 7: r = sum_kinds("iiiiiiil", 1, 2, 3, 4, 5, 6, 7, 0x123456789LL); break;
    case 8: r = sum_kinds("iiiiiiiil", 1, 2, 3, 4, 5, 6, 7, 8, -1LL); break;
    }
    printf("shift %d: %lld\n", shift, r);
  }
  printf("%lld\n", sum_kinds("didldidl", 1.5, 1, 0.5, 3LL, 4.25, 5, 6.0, 7LL));
  printf("%lld\n", sum_kinds("1i3i8", s1, 9, s3, 10, s8));
  printf("%lld\n", sum_kinds("DFMB", sd, sf, sm, sb));
  printf("%lld\n", sum_kinds("iiiiiiDFMB1", 1, 2, 3, 4, 5, 6, sd, sf, sm, sb, s1));
  printf("%lld\n", sum_kinds("dddddddddddddd", 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0, 14.5));
  printf("%lld\n", sum_kinds("iliDilFl3l", 1, 2LL, 3, sd, 4, 5LL, sf, 6LL, s3, 7LL));
  struct SD r = passd(sd, 1.25, mkf(2.5f, 3), 0.75f, mk(1.0, 2, 3));
  printf("%.4f\n", r.d);
  printf("%.3f\n", vsum(9, 1, 2.5, 3, 4.5, 5, 6.5, 7, 8.5, 9));
  printf("%.3f\n", vsum(16, 1, 2.5, 3, 4.5, 5, 6.5, 7, 8.5, 9, 10.5, 11, 12.5, 13, 14.5, 15, 16.5));
  return 0;
}
