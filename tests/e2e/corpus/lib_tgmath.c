/* <tgmath.h>: each macro calls the function its arguments' types choose
   (long double if any is, else double if any is double or an integer, else
   float; a complex argument chooses the complex function), its result has
   that type, and each argument is evaluated once.  Also the complex
   functions behind the macros, on values away from their branch cuts
   (printed to 12 digits: the test library's are the textbook formulas, a
   few units in the last place from the GNU C library's). */
#include <stdio.h>
#include <tgmath.h>

#define IS(e, T) __builtin_types_compatible_p(__typeof__(e), T)
#define TYPE(e)                                                                                        \
  (IS(e, float) ? "float" : IS(e, double) ? "double" : IS(e, long double) ? "long double"             \
   : IS(e, float _Complex) ? "float complex" : IS(e, double _Complex) ? "double complex"              \
   : IS(e, long double _Complex) ? "long double complex" : IS(e, int) ? "int" : IS(e, long) ? "long"  \
   : IS(e, long long) ? "long long" : "other")
#define SHOW(e) printf("%-34s %-20s %.17g\n", #e, TYPE(e), (double)creal(e))
#define SHOWC(e)                                                                             \
  do {                                                                                       \
    double _Complex v_ = (e);                                                                \
    printf("%-34s %-20s %.12g %+.12gi\n", #e, TYPE(e), (double)creal(v_), (double)cimag(v_)); \
  } while (0)

int main(void) {
  float f = 2.0f, fh = 0.5f;
  double d = 2.0;
  long double ld = 2.0L;
  int n = 2, e = 0, q = 0, i = 0;
  float vals[3] = {4.0f, 9.0f, 16.0f};
  float _Complex fz = 3.0f + 4.0f * I;
  double _Complex dz = -4.0 + 0.0 * I, w = 0.5 + 0.25 * I;
  long double _Complex lz = 1.0L + 1.0L * I;

  SHOW(sqrt(f));
  SHOW(sqrt(d));
  SHOW(sqrt(ld));
  SHOW(sqrt(n));
  SHOW(exp(fh));
  SHOW(log(10));
  SHOW(pow(f, 3));
  SHOW(pow(f, fh));
  SHOW(pow(f, ld));
  SHOW(atan2(fh, f));
  SHOW(atan2(1, fh));
  SHOW(fma(f, f, fh));
  SHOW(fma(f, f, 1.0));
  SHOW(fmax(f, 3));
  SHOW(hypot(3.0f, 4.0f));
  SHOW(cbrt(27.0f));
  SHOW(floor(-2.5f));
  SHOW(round(2.5L));
  SHOW(fabs(-3));
  SHOW(frexp(12.0f, &e));
  printf("exponent %d\n", e);
  SHOW(ldexp(fh, 4));
  SHOW(scalbn(ld, -1));
  SHOW(remquo(10.0f, 3.0f, &q));
  printf("quotient %d\n", q);
  SHOW(nexttoward(1.0f, 2.0L));
  SHOW(nextafter(1.0f, 2.0f));
  SHOW(nextafter(1.0, 2.0f));
  SHOW(lrint(2.5f));
  SHOW(llround(-2.5));
  SHOW(ilogb(1024.0f));
  SHOW(copysign(3.0f, -1));
  SHOW(sqrt(vals[i++]));
  printf("evaluated once: i = %d\n", i);
  SHOW(cbrt(vals[i++] - 1));
  printf("evaluated once: i = %d\n", i);

  SHOW(fabs(fz));
  SHOW(fabs(dz));
  SHOW(creal(fz));
  SHOW(cimag(lz));
  SHOW(carg(-1.0f));
  SHOW(carg(dz));
  SHOWC(conj(f));
  SHOWC(conj(fz));
  SHOWC(cproj(w));
  SHOWC(sqrt(dz));
  SHOWC(sqrt(fz));
  SHOWC(sqrt(lz));
  SHOWC(exp(w));
  SHOWC(log(fz));
  SHOWC(pow(w, 2));
  SHOWC(pow(fz, fh));
  SHOWC(pow(2, w));
  SHOWC(sin(w));
  SHOWC(cos(w));
  SHOWC(tan(w));
  SHOWC(sinh(w));
  SHOWC(cosh(w));
  SHOWC(tanh(w));
  SHOWC(asin(w));
  SHOWC(acos(w));
  SHOWC(atan(w));
  SHOWC(asinh(w));
  SHOWC(acosh(3.0 + 4.0 * I));
  SHOWC(atanh(w));
  SHOWC(asin(lz));
  SHOWC(log(dz));
  return 0;
}
