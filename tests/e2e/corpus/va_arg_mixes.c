/* va_arg of every scalar and small-structure type in mixed orders, past the register area, va_copy. */
#include <stdio.h>
#include <stdarg.h>
struct s1 { char c; }; struct s3 { char c[3]; }; struct s8 { int a, b; }; struct s12 { int a, b, c; };
struct sd { double d; }; struct sf { float f; }; struct s20 { short s[10]; };
/* Each letter in fmt fetches one argument, so letters and arguments must agree in type and order;
   a mismatch would also misplace those after it. An unknown letter fetches nothing. */
static void show(const char *fmt, ...) {
  va_list ap; va_start(ap, fmt);
  for (const char *p = fmt; *p; p++) {
    switch (*p) {
    case 'i': printf("i%d ", va_arg(ap, int)); break;
    case 'u': printf("u%u ", va_arg(ap, unsigned)); break;
    case 'l': printf("l%ld ", va_arg(ap, long)); break;
    case 'L': printf("L%lld ", va_arg(ap, long long)); break;
    case 'd': printf("d%g ", va_arg(ap, double)); break;
    /* The value is fetched at its full type and narrowed only for printing; fetching it as double
       would read the wrong object. */
    case 'D': printf("D%g ", (double)va_arg(ap, long double)); break;
    case 'p': printf("p%s ", va_arg(ap, char *)); break;
    /* A char passed through the ellipsis is promoted to int, so int is the type to fetch. */
    case 'c': printf("c%d ", va_arg(ap, int)); break;
    case '1': { struct s1 s = va_arg(ap, struct s1); printf("s1:%d ", s.c); break; }
    case '3': { struct s3 s = va_arg(ap, struct s3); printf("s3:%d%d%d ", s.c[0], s.c[1], s.c[2]); break; }
    case '8': { struct s8 s = va_arg(ap, struct s8); printf("s8:%d,%d ", s.a, s.b); break; }
    case 'C': { struct s12 s = va_arg(ap, struct s12); printf("s12:%d,%d,%d ", s.a, s.b, s.c); break; }
    case 'F': { struct sf s = va_arg(ap, struct sf); printf("sf:%g ", s.f); break; }
    case 'G': { struct sd s = va_arg(ap, struct sd); printf("sd:%g ", s.d); break; }
    case 'T': { struct s20 s = va_arg(ap, struct s20); printf("s20:%d,%d ", s.s[0], s.s[9]); break; }
    }
  }
  va_end(ap); printf("\n");
}
static double vsum(int n, ...) {
  /* aq is copied before ap advances, so the second loop starts again at the first argument. Each
     copy needs its own va_end. */
  va_list ap, aq; va_start(ap, n); va_copy(aq, ap);
  double s = 0; for (int i = 0; i < n; i++) s += va_arg(ap, double);
  for (int i = 0; i < n; i++) s += va_arg(aq, double) * 0.5;
  va_end(aq); va_end(ap); return s;
}
int main(void) {
  struct s1 a = {-3}; struct s3 b = {{1, 2, 3}}; struct s8 c = {4, 5}; struct s12 d = {6, 7, 8};
  struct sf e = {1.25f}; struct sd f = {-2.5}; struct s20 g = {{11, 0, 0, 0, 0, 0, 0, 0, 0, 19}};
  char ch = 'z'; short sh = -7; float fl = 3.5f; long double ld = 1e300;
  show("idiLdu", 1, 2.0, 3, 4LL, 5.5, 6u);
  show("LLLLLLLL", 1LL, -2LL, 3LL, -4LL, 5LL, -6LL, 7LL, 0x123456789LL);
  /* Fourteen doubles outrun the eight floating-point argument registers of common 64-bit ABIs,
     while the int after them can still travel in a general register. */
  show("ddddddddddddddi", 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0, 14.0, 15);
  show("138CFGTi", a, b, c, d, e, f, g, 99);
  /* sh is promoted to int and fl to double, hence the letters i and d. */
  show("icidDp", ch, sh, 8, fl, ld, "str");
  /* Where long long needs 8-byte alignment in the argument area, the alternation forces padding
     that va_arg must skip. */
  show("iLiLiLiLiL", 1, 2LL, 3, 4LL, 5, 6LL, 7, 8LL, 9, 10LL);
  show("C8C8Ci", d, c, d, c, d, 42);
  show("dCdTdG", 0.5, d, 1.5, g, 2.5, f);
  /* The numbers 1 to 12 sum to 78, and the half-weighted second pass adds 39, so this prints 117. */
  printf("%g\n", vsum(12, 1., 2., 3., 4., 5., 6., 7., 8., 9., 10., 11., 12.));
  return 0;
}
