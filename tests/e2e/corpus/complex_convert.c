/* Conversions of complex values: between the three precisions, to and
   from real and integer types and _Bool, by casts, assignments, function
   arguments and results, and in the usual arithmetic conversions. */
#include <complex.h>
#include <stdio.h>

static void show(const char *what, double _Complex z) { printf("%-12s %.17g %+.17gi\n", what, creal(z), cimag(z)); }
static void showf(const char *what, float _Complex z) { printf("%-12s %.9g %+.9gi\n", what, crealf(z), cimagf(z)); }

static float _Complex as_float(double _Complex z) { return z; }           /* result conversion */
static double _Complex as_double(float _Complex z) { return z; }
static long double _Complex as_long(int n) { return n; }
static double take(double _Complex z) { return creal(z) + 10 * cimag(z); }

int main(void) {
  double _Complex third = 1.0 / 3.0 + (2.0 / 3.0) * I;
  float _Complex f = third;                      /* narrowing rounds each part */
  showf("narrow", f);
  show("widen", (double _Complex)f);
  show("as_double", as_double(f));
  showf("as_float", as_float(third));
  long double _Complex l = third;
  show("long", (double _Complex)l);
  f = l;
  showf("long->float", f);
  show("as_long", (double _Complex)as_long(-7));

  /* Real and integer values become complex with a zero imaginary part. */
  double _Complex z = 5;
  show("from int", z);
  z = -2.5f;
  show("from float", z);
  z = (double _Complex)123456789012345LL;
  show("from llong", z);
  unsigned char uc = 200;
  f = uc;
  showf("from uchar", f);
  printf("take %.17g %.17g\n", take(3), take(1.0f + 2.0f * I));

  /* Complex to real keeps the real part; to integers truncates it. */
  z = 7.75 - 3.5 * I;
  double d = z;
  float fl = (float)z;
  int i = z;
  unsigned u = (unsigned)(z * 2);
  long long ll = -z;
  short s = (short)z;
  printf("to real %.17g %.9g %d %u %lld %d\n", d, fl, i, u, ll, s);
  printf("to int in expr %d\n", (int)z + (int)(z * z));

  /* To _Bool: true when either part is nonzero. */
  _Bool b1 = z, b2 = (_Bool)(0.0 * I), b3 = 0.0 + 1e-300 * I, b4 = (_Bool)(1e-300 + 0.0 * I);
  printf("bool %d %d %d %d\n", b1, b2, b3, b4);

  /* The usual arithmetic conversions: integer and real operands join the
     complex type; float complex with double is double complex. */
  float _Complex g = 0.1f + 0.2f * I;
  printf("size %d %d %d\n", (int)sizeof(g + 1.0), (int)sizeof(g * 2), (int)sizeof(g + 2.0f));
  show("g+0.1", g + 0.1);
  showf("g+0.1f", g + 0.1f);
  show("3/g", 3 / (double _Complex)g);
  char c = 3;
  showf("c*g", c * g);

  /* Bit fields as the real left operand of compound assignments: the
     object (or the pointer to it) is evaluated once. */
  struct bits { int b : 5; unsigned u : 3; } bs[3] = {{1, 1}, {2, 2}, {3, 3}}, *pb = &bs[2];
  int k = 0;
  bs[k++].b += 2.5 + 1.0 * I;
  pb->u *= 2.5 - 1.0 * I;
  (pb - 1)->b /= 0.75 * I + 0.5;
  bs[1].u -= 1.0 * I;
  printf("bits %d %d %d %d %d %d k %d\n", bs[0].b, bs[0].u, bs[1].b, bs[1].u, bs[2].b, bs[2].u, k);
  return 0;
}
