/* <math.h> errors as math_errhandling promises them (errno and the
   floating-point exception flags): domain errors (EDOM, invalid), poles
   (ERANGE, divide-by-zero), overflow and underflow (ERANGE, overflow or
   underflow), and the special values that raise nothing. */
#include <errno.h>
#include <fenv.h>
#include <float.h>
#include <math.h>
#include <stdio.h>

/* Calls math functions on tables of chosen arguments and prints each result with the errno value
   and floating-point exceptions left behind. In the table loops main clears errno and the flags,
   makes the call and hands the result straight to report. That order matters: library functions do
   not set errno back to zero, the flags stay set until cleared, and report reads both from global
   state, not from its parameters. Functions of one and two arguments, in double and in float, have
   separate tables because their pointer types differ. */
typedef double (*fn1)(double);
typedef double (*fn2)(double, double);

/* The label is stored because a function pointer does not give its name. Some arguments sit just
   past a limit: exp(710) overflows since the logarithm of DBL_MAX is about 709.78, and
   tgamma(172), which is 171! or about 1.24e309, exceeds DBL_MAX. */
static const struct {
  const char *name;
  fn1 f;
  double x;
} ones[] = {
    {"sqrt", sqrt, -1.0}, {"sqrt", sqrt, -0.0}, {"log", log, 0.0}, {"log", log, -1.0}, {"log", log, 1.0},
    {"log2", log2, 0.0}, {"log10", log10, -0.0}, {"log1p", log1p, -1.0}, {"log1p", log1p, -2.0},
    {"exp", exp, 710.0}, {"exp", exp, -746.0}, {"exp", exp, 0.0}, {"exp2", exp2, 1024.0}, {"expm1", expm1, 710.0},
    {"acos", acos, 2.0}, {"asin", asin, -1.5}, {"acosh", acosh, 0.5}, {"atanh", atanh, 1.0},
    {"atanh", atanh, 2.0}, {"cosh", cosh, 711.0}, {"sinh", sinh, -711.0}, {"tgamma", tgamma, 0.0},
    {"tgamma", tgamma, -1.0}, {"tgamma", tgamma, 172.0}, {"lgamma", lgamma, 0.0}, {"lgamma", lgamma, -2.0},
    {"logb", logb, 0.0}, {"sin", sin, INFINITY}, {"cos", cos, -INFINITY}, {"tan", tan, INFINITY},
    {"sqrt", sqrt, NAN}, {"log", log, INFINITY}, {"exp", exp, -INFINITY}, {"atan", atan, INFINITY},
    {"erfc", erfc, 30.0}, {"cbrt", cbrt, -27.0}, {"fabs", fabs, -INFINITY}, {"floor", floor, -0.5},
    {"ceil", ceil, -0.5}, {"round", round, -0.5}, {"trunc", trunc, NAN},
};

/* pow(2, -1075) is exactly half the smallest subnormal, 2^-1074, so rounding to even gives zero.
   pow(1, NAN) and pow(NAN, 0) are 1 in spite of the NaN. */
static const struct {
  const char *name;
  fn2 f;
  double x, y;
} twos[] = {
    {"pow", pow, 0.0, -1.0}, {"pow", pow, -0.0, -3.0}, {"pow", pow, -1.0, 0.5}, {"pow", pow, 10.0, 400.0},
    {"pow", pow, 10.0, -400.0}, {"pow", pow, 1.0, NAN}, {"pow", pow, NAN, 0.0}, {"pow", pow, -1.0, INFINITY},
    {"pow", pow, 0.0, 0.0}, {"pow", pow, 2.0, -1075.0}, {"fmod", fmod, 1.0, 0.0}, {"fmod", fmod, INFINITY, 1.0},
    {"remainder", remainder, 1.0, 0.0}, {"atan2", atan2, 0.0, -0.0}, {"atan2", atan2, -0.0, -1.0},
    {"hypot", hypot, DBL_MAX, DBL_MAX}, {"hypot", hypot, INFINITY, NAN}, {"fdim", fdim, DBL_MAX, -DBL_MAX},
    {"nextafter", nextafter, DBL_MAX, INFINITY}, {"nextafter", nextafter, 0.0, 1.0},
    {"copysign", copysign, 1.0, -0.0}, {"fmax", fmax, NAN, 1.0}, {"fmin", fmin, -0.0, 0.0},
};

/* A call through a pointer of the wrong function type is undefined, so float functions cannot
   share fn1. */
typedef float (*ffn1)(float);
typedef float (*ffn2)(float, float);

/* The float functions: a result out of float's range is a range error
   though the double one would not be. */
static const struct {
  /* exp2f(128) is the first power of two beyond FLT_MAX, while expf(10), about 22026, is an
     ordinary result that should raise no range error. */
  const char *name;
  ffn1 f;
  float x;
} fones[] = {
    {"expf", expf, 100.0f}, {"expf", expf, -110.0f}, {"expf", expf, 10.0f}, {"coshf", coshf, 100.0f},
    {"sinhf", sinhf, -100.0f}, {"tgammaf", tgammaf, 40.0f}, {"exp2f", exp2f, 128.0f}, {"expm1f", expm1f, 100.0f},
    {"logf", logf, 0.0f}, {"sqrtf", sqrtf, -2.0f}, {"lgammaf", lgammaf, 1e37f}, {"erfcf", erfcf, 11.0f},
};

static const struct {
  const char *name;
  ffn2 f;
  float x, y;
} ftwos[] = {
    {"powf", powf, 10.0f, 50.0f}, {"powf", powf, 10.0f, -50.0f}, {"hypotf", hypotf, 3e38f, 3e38f},
    {"fdimf", fdimf, 3e38f, -3e38f}, {"powf", powf, 2.0f, 3.0f},
};

static void report(const char *name, double x, double y, int two, double r) {
  /* Both are saved before any formatting, because snprintf and printf may themselves change errno
     or the flags. */
  int e = errno, f = fetestexcept(FE_ALL_EXCEPT);
  char args[48];
  if (two) snprintf(args, sizeof args, "%g, %g", x, y);
  else snprintf(args, sizeof args, "%g", x);
  /* The flags are tested one by one since a single call can raise several, such as overflow. */
  printf("%-9s(%-16s) = %-14.8g errno %-6s%s%s%s%s\n", name, args, r,
         e == EDOM ? "EDOM" : e == ERANGE ? "ERANGE" : e ? "other" : "0", f & FE_INVALID ? " invalid" : "",
         f & FE_DIVBYZERO ? " divbyzero" : "", f & FE_OVERFLOW ? " overflow" : "",
         f & FE_UNDERFLOW ? " underflow" : "");
}

int main(void) {
  unsigned i;
  double r;
  int e;
  printf("math_errhandling: errno %d except %d\n", (math_errhandling & MATH_ERRNO) != 0,
         (math_errhandling & MATH_ERREXCEPT) != 0);
  for (i = 0; i < sizeof ones / sizeof ones[0]; ++i) {
    errno = 0;
    feclearexcept(FE_ALL_EXCEPT);
    r = ones[i].f(ones[i].x);
    report(ones[i].name, ones[i].x, 0, 0, r);
  }
  for (i = 0; i < sizeof twos / sizeof twos[0]; ++i) {
    errno = 0;
    feclearexcept(FE_ALL_EXCEPT);
    r = twos[i].f(twos[i].x, twos[i].y);
    report(twos[i].name, twos[i].x, twos[i].y, 1, r);
  }
  for (i = 0; i < sizeof fones / sizeof fones[0]; ++i) {
    errno = 0;
    feclearexcept(FE_ALL_EXCEPT);
    /* The float result widens to double exactly, so an infinity or zero produced in float range
       still shows as such. */
    r = fones[i].f(fones[i].x);
    report(fones[i].name, fones[i].x, 0, 0, r);
  }
  for (i = 0; i < sizeof ftwos / sizeof ftwos[0]; ++i) {
    errno = 0;
    feclearexcept(FE_ALL_EXCEPT);
    r = ftwos[i].f(ftwos[i].x, ftwos[i].y);
    report(ftwos[i].name, ftwos[i].x, ftwos[i].y, 1, r);
  }
  errno = 0;
  feclearexcept(FE_ALL_EXCEPT);
  /* 2^200 is about 1.6e60, within double's range but not float's, so the overflow happens before
     the value reaches r. */
  r = ldexpf(1.0f, 200);
  report("ldexpf", 1.0, 200, 1, r);
  errno = 0;
  feclearexcept(FE_ALL_EXCEPT);
  r = ldexp(1.0, 2000);
  report("ldexp", 1.0, 2000, 1, r);
  errno = 0;
  feclearexcept(FE_ALL_EXCEPT);
  r = scalbn(1.0, -2000);
  report("scalbn", 1.0, -2000, 1, r);
  errno = 0;
  feclearexcept(FE_ALL_EXCEPT);
  /* ilogb returns an int, so report does not fit. The result is compared with FP_ILOGB0 because
     that value is the implementation's choice. */
  e = ilogb(0.0);
  printf("ilogb(0) %d errno %d invalid %d\n", e == FP_ILOGB0, errno == EDOM, fetestexcept(FE_INVALID) != 0);
  errno = 0;
  e = (int)lrint(1e30);
  printf("lrint(1e30) invalid %d\n", fetestexcept(FE_INVALID) != 0);
  feclearexcept(FE_ALL_EXCEPT);
  return 0;
}
