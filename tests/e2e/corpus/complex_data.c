/* Complex values as data: static and automatic initializers (folded
   constants, arrays, structures, designators, compound literals), the
   layout of the parts, structure members and copies, arguments and results
   of functions and function pointers, and variable arguments. */
#include <complex.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

/* The + flag prints the imaginary part's sign even when it is positive, so 5+5i comes out as "5
   +5i". */
static void show(const char *what, double _Complex z) { printf("%-10s %.10g %+.10gi\n", what, creal(z), cimag(z)); }

/* Constant expressions are folded at compile time. */
static const double _Complex k1 = (1.0 + 2.0 * I) * (3.0 - 1.0 * I);
/* The quotient is 3-1i, and subtracting a real 0.5 changes only the real part, which leaves
   2.5-1i. */
static double _Complex k2 = (4.0 + 2.0 * I) / (1.0 + 1.0 * I) - 0.5;
double _Complex k3 = -(2.0 * I) + __builtin_complex(0.25, 0.75);
float _Complex kf = 1.5f;
long double _Complex kl = __builtin_complex(8.0L, -9.0L);
double kr = __real__ (3.0 + 4.0 * I) + __imag__ (3.0 + 4.0 * I);
/* A complex value equals a real one only when its imaginary part is zero, so kne is 1. kbool is 1
   because a nonzero imaginary part is enough. */
static int keq = (1.0 + 2.0 * I) == (1.0 + 2.0 * I), kne = (1.0 + 2.0 * I) != 1.0, kbool = (_Bool)(0.0 + 1.0 * I);
static double _Complex kconj = ~(3.0 + 4.0 * I), kneg = -(3.0 + 4.0 * I), ksum = 1.0 + 2.0 * I + 3 + 4.5f;
/* Multiplying by the conjugate gives (11+2i)/25, that is 0.44+0.08i. Neither part is exact in
   binary, hence the 17 digits printed in main. */
static double _Complex kquot = (1.0 + 2.0 * I) / (3.0 + 4.0 * I);
static float _Complex knarrow = (float _Complex)(1.0 / 3.0 + 2.0 * I);
/* The designator [5] fixes the length at 6, which the printing loop in main relies on; elements 3
   and 4 are zero. */
double _Complex table[] = {1, 2.0 * I, 3 + 3.0 * I, [5] = -1.0 * I};
/* The second element names only tag and w[1], so its at and w[0] must read as zero. */
struct point { char tag; float _Complex at; double _Complex w[2]; } pts[2] = {
    {'a', 1.0f + 2.0f * I, {5, 6.0 * I}},
    {.tag = 'b', .w[1] = 7 - 7.0 * I},
};
union view { double _Complex z; double parts[2]; };

/* p is the callee's own copy, so the caller's structure keeps its values: for pts[0] and 2i the
   result has at 1+4i and w[0] 0+10i, while the original w[0] stays 5. */
static struct point moved(struct point p, double _Complex by) {
  p.at += (float _Complex)by;
  p.w[0] *= by;
  return p;
}
static double _Complex apply(double _Complex (*fn)(double _Complex, double _Complex), double _Complex a) {
  return fn(a, a);
}
static double _Complex mul(double _Complex a, double _Complex b) { return a * b; }
/* The variable arguments must alternate double, double _Complex, starting with a double, and n
   must not exceed their number. An int passed in an even position would be read with the wrong
   type. */
static double _Complex sum(int n, ...) {
  va_list ap;
  double _Complex total = 0;
  va_start(ap, n);
  for (int i = 0; i < n; i++) {
    if (i % 2) total += va_arg(ap, double _Complex);
    else total += va_arg(ap, double);
  }
  va_end(ap);
  return total;
}
/* state survives between calls and is turned by 90 degrees each time: i becomes -1, then -i, then
   1, so three calls return -1, 0, 1. */
static int counter(void) {
  static double _Complex state = 1.0 * I;
  state *= I;
  return (int)creal(state);
}

int main(void) {
  show("k1", k1);
  show("k2", k2);
  show("k3", k3);
  printf("kf %g %g\n", crealf(kf), cimagf(kf));
  printf("kl %g %g kr %g\n", (double)creall(kl), (double)cimagl(kl), kr);
  printf("folded %d %d %d\n", keq, kne, kbool);
  show("kconj", kconj);
  show("kneg", kneg);
  show("ksum", ksum);
  printf("kquot %.17g %.17g knarrow %.9g %.9g\n", creal(kquot), cimag(kquot), crealf(knarrow), cimagf(knarrow));
  printf("table %d\n", (int)(sizeof table / sizeof table[0]));
  for (int i = 0; i < 6; i++) show("table", table[i]);
  for (int i = 0; i < 2; i++) {
    printf("pt %c %g %g\n", pts[i].tag, crealf(pts[i].at), cimagf(pts[i].at));
    show(" w0", pts[i].w[0]);
    show(" w1", pts[i].w[1]);
  }
  printf("sizes %d %d %d %d\n", (int)sizeof(float _Complex), (int)sizeof(double _Complex),
         (int)sizeof(long double _Complex), (int)sizeof(struct point));
  printf("align %d %d\n", (int)__alignof__(float _Complex), (int)__alignof__(double _Complex));
  printf("offsets %d %d\n", (int)__builtin_offsetof(struct point, at), (int)__builtin_offsetof(struct point, w));

  /* The real part comes first in memory. */
  union view v;
  v.z = 1.25 - 2.5 * I;
  printf("layout %g %g\n", v.parts[0], v.parts[1]);
  /* Storing through parts[1] replaces the imaginary part alone, so the view then reads 1.25+8i. */
  v.parts[1] = 8;
  show("view", v.z);
  double raw[2] = {3, 4};
  double _Complex fromraw;
  memcpy(&fromraw, raw, sizeof fromraw);
  show("memcpy", fromraw);

  /* Automatic initializers and copies. */
  double _Complex local[3] = {k1, [2] = k2 * 2};
  /* Expected values are 5+5i, zero for the element without an initializer, and 5-2i. */
  for (int i = 0; i < 3; i++) show("local", local[i]);
  struct point p = pts[0], q;
  q = moved(p, 2.0 * I);
  printf("moved %g %g\n", crealf(q.at), cimagf(q.at));
  show("moved w0", q.w[0]);
  show("orig w0", p.w[0]);
  /* The unnamed array lives until main's block ends, so lit stays valid for the product, which is
     4+0i. */
  double _Complex *lit = (double _Complex[]){1 + 1.0 * I, 2 - 2.0 * I};
  show("literal", lit[0] * lit[1]);

  show("apply", apply(mul, 1 + 2.0 * I));
  show("sum", sum(4, 1.5, 2.0 * I, 2.5, 1 - 1.0 * I));
  int c1 = counter(), c2 = counter(), c3 = counter();
  printf("counter %d %d %d\n", c1, c2, c3);
  return 0;
}
