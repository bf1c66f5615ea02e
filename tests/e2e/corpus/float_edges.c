/* Floating constants at the edges of their range and expressions whose
   operands may be infinite or NaN: no folding may change what the
   program computes. */
#include <stdio.h>

/* The usual spellings of the largest float, and constants beyond the
   range, which GNU C takes as infinity (or zero below it). */
float fmax1 = 3.40282347e+38F;
float fmax2 = 3.402823466e+38F;
float fmax3 = 340282346638528859811704183484516925440.0F;
float fbig = 1e39F;
double dbig = 1e400;
double dneg = -1e400;
double dtiny = 1e-400;
float ftiny = 1e-50F;
double dmax = 1.7976931348623157e308;
double dhex = 0x1.fffffffffffffp1023;
float fhex = 0x1.fffffep127f;
double dsub = 4.9406564584124654e-324;
long double ldbig = 1e400L;

const double nan1 = __builtin_nan("");
const double nan2 = __builtin_nan("");
const double one = 1.0;
const float fnan = __builtin_nanf("");
static const double inf = __builtin_inf();

static void bits(const char *name, double d) {
  union { double d; unsigned long long u; } b;
  b.d = d;
  printf("%s %08x%08x\n", name, (unsigned)(b.u >> 32), (unsigned)b.u);
}

static double identity(double d) { return d; }

int main(void) {
  double d = identity(1e308) * 10;
  double n = d - d;
  volatile double z = 0;
  float f = (float)identity(3.0);
  printf("%g %g %g %g\n", fmax1, fmax2, fmax3, fbig);
  printf("%d %d\n", fmax1 == fmax2, fmax2 == fmax3);
  printf("%g %g %g %g %g\n", dbig, dneg, dtiny, ftiny, (double)ldbig);
  bits("dmax", dmax);
  bits("dhex", dhex);
  bits("fhex", fhex);
  bits("dsub", dsub);
  /* x - x is not zero when x is infinite or NaN. */
  printf("%d %d\n", d - d == 0, (d - d) != (d - d));
  printf("%d %d\n", n == n, inf - inf == 0);
  printf("%d\n", (float)(f - f) == 0);
  printf("%d\n", z * 0 == 0);
  /* Comparisons of NaN constants are unordered. */
  printf("%d %d %d %d\n", nan1 == nan2, nan1 != nan1, nan1 < one, nan1 >= one);
  printf("%d %d %d\n", fnan == fnan, fnan != fnan, !(fnan <= 0));
  printf("%d %d\n", __builtin_nan("") == __builtin_nan(""), __builtin_nan("") != __builtin_nan(""));
  printf("%d %d\n", inf == inf, inf - 1e308 == inf);
  /* The same as branches. */
  {
    int c = 0;
    if (nan1 == nan1) c |= 1;
    if (nan1 != nan1) c |= 2;
    if (fnan == fnan) c |= 4;
    if (!(nan1 <= nan1)) c |= 8;
    if (d - d == 0) c |= 16;
    if (one == one) c |= 32;
    printf("%d\n", c);
  }
  return 0;
}
