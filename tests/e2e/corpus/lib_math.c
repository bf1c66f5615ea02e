/* <math.h>: C99's functions against the GNU C library.
   Exact results (square root, remainders, rounding, scaling, classification,
   fma of exact sums) print all 17 digits.  The GNU C library's elementary
   functions are not all correctly rounded (log10, log1p, expm1, sinh, cbrt
   and others differ from the exact result by an ulp here and there), so
   their results print 12 significant digits: a tolerance of about 1e-12.
   Float results print 6 digits (the GNU C library's tanhf is not
   correctly rounded either), exact ones 9.  errno is checked after the domain and
   range errors that both libraries report the same way. */
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdio.h>

static const double args[] = {-7.25, -2.5, -1.0, -0.75, -0.1, 0.0, 1e-9, 0.1, 0.5, 0.75, 1.0, 1.5, 2.0, 2.5,
                              3.0, 7.25, 10.0, 31.4159, 100.5, 1234.5678, 1e10, 1e22};
#define NARGS (int)(sizeof args / sizeof args[0])

static void exact1(const char *name, double (*f)(double)) {
  int i;
  printf("%s:", name);
  for (i = 0; i < NARGS; ++i) printf(" %.17g", f(args[i]));
  printf("\n");
}

static void approx1(const char *name, double (*f)(double), double lo, double hi) {
  int i;
  printf("%s:", name);
  for (i = 0; i < NARGS; ++i)
    if (args[i] >= lo && args[i] <= hi) printf(" %.12g", f(args[i]));
  printf("\n");
}

/* The GNU C library's sin, cos, tan, atan, atan2, tgamma and lgamma (of a
   negative argument, which is left out) stop with an
   illegal instruction under qemu-ppc (an instruction of a later processor):
   these are called with literal arguments, whose values the reference
   compiler computes itself (correctly rounded). */
#define ARGS8(f) f(-7.25), f(-1.0), f(-0.1), f(1e-9), f(0.5), f(2.5), f(31.4159), f(1e22)
static void trigonometry(void) {
  printf("sin: %.12g %.12g %.12g %.12g %.12g %.12g %.12g %.12g\n", ARGS8(sin));
  printf("cos: %.12g %.12g %.12g %.12g %.12g %.12g %.12g %.12g\n", ARGS8(cos));
  printf("tan: %.12g %.12g %.12g %.12g %.12g %.12g %.12g %.12g\n", ARGS8(tan));
  printf("atan: %.12g %.12g %.12g %.12g %.12g %.12g %.12g %.12g\n", ARGS8(atan));
  printf("atan2: %.12g %.12g %.12g %.12g %.12g %.12g %.12g %.12g\n", atan2(1.0, 2.0), atan2(-1.0, 2.0),
         atan2(1.0, -2.0), atan2(-1.0, -2.0), atan2(0.0, -1.0), atan2(3.0, 0.0), atan2(1e-3, 1e3),
         atan2(7.5, -0.5));
  printf("tgamma: %.12g %.12g %.12g %.12g %.12g %.12g %.12g %.12g\n", tgamma(0.5), tgamma(1.5), tgamma(7.25),
         tgamma(31.4159), tgamma(100.5), tgamma(-2.5), tgamma(-0.75), tgamma(5.0));
}

static void floats(void) {
  float x = 0.7f;
  printf("float: %.6g %.6g %.6g %.6g %.6g %.6g %.6g\n", (double)sinf(x), (double)cosf(x), (double)expf(x),
         (double)logf(x), (double)powf(x, 2.5f), (double)atan2f(x, 2.0f), (double)tanhf(x));
  printf("float exact: %.9g %.9g %.9g %.9g\n", (double)sqrtf(2.0f), (double)floorf(-2.5f), (double)fmodf(7.5f, 2.0f),
         (double)ldexpf(0.75f, 10));
  printf("long double: %.12g %.17g\n", (double)expl(1.0L), (double)sqrtl(2.0L));
}

static void two_args(void) {
  static const double xs[] = {-7.5, -2.0, -0.5, 0.0, 0.5, 2.0, 3.0, 7.5, 1e10};
  int i, j;
  for (i = 0; i < 9; ++i) {
    printf("x=%g:", xs[i]);
    for (j = 0; j < 9; ++j) {
      double y = xs[j];
      int q = 0;
      if (y != 0) {
        double r = remquo(xs[i], y, &q);
        printf(" [%.17g %.17g %.17g %d]", fmod(xs[i], y), remainder(xs[i], y), r, q & 7);
      }
      printf(" (%.12g %.12g)", hypot(xs[i], y), xs[i] > 0 ? pow(xs[i], y) : 0.0);
      printf(" {%.17g %.17g %.17g %.17g}", fmax(xs[i], y), fmin(xs[i], y), fdim(xs[i], y), copysign(xs[i], y));
    }
    printf("\n");
  }
}

static void integers(void) {
  int i, e;
  for (i = 0; i < NARGS; ++i) {
    double x = args[i], ip, m = frexp(x, &e), f = modf(x, &ip);
    printf("%.17g: frexp %.17g %d modf %.17g %.17g ldexp %.17g scalbn %.17g ilogb %d logb %.17g", x, m, e, f, ip,
           ldexp(x, 7), scalbn(x, -3), x != 0 ? ilogb(x) : 0, x != 0 ? logb(x) : 0.0);
    if (fabs(x) < 1e9)
      printf(" lrint %ld lround %ld llrint %lld llround %lld", lrint(x), lround(x), llrint(x), llround(x));
    printf(" next %.17g %.17g\n", nextafter(x, 1e300), nextafter(x, -1e300));
  }
  printf("pow exact: %.17g %.17g %.17g %.17g %.17g %.17g\n", pow(2, 10), pow(-2, 3), pow(10, 22), pow(2, -1074),
         pow(-1, 1e300), pow(4, 0.5));
  printf("exact powers: exp2 %.17g log2 %.17g log10 %.17g cbrt %.17g sqrt %.17g\n", exp2(-3), log2(1024),
         log10(1e15), cbrt(-27), sqrt(144));
  printf("fma: %.17g %.17g %.17g\n", fma(3, 5, 7), fma(0.5, 0.25, 1e-3), fma(-2.5, 4, 10));
  printf("subnormal: %.17g %.17g %.17g %d\n", ldexp(1, -1074), sqrt(ldexp(1, -1074)), nextafter(0, 1),
         ilogb(ldexp(1, -1070)));
}

/* The float and long double forms with exact results, bit for bit: a
   float step is a float's ulp, not a double's. */
static void variants(void) {
  volatile float one = 1.0f, tiny = 1e-40f;
  float fi;
  int e, q;
  long double li;
  printf("nextafterf: %.9g %.9g %.9g %.9g\n", (double)nextafterf(one, 2.0f), (double)nextafterf(one, 0.0f),
         (double)nextafterf(0.0f, -1.0f), (double)nextafterf(-tiny, 0.0f));
  printf("nexttoward: %.9g %.9g %.17g %.17g\n", (double)nexttowardf(one, 2.0L), (double)nexttowardf(-3.5f, -4.0L),
         nexttoward(1.0, 0.0L), (double)nexttowardl(1.0L, 2.0L));
  printf("nextafterl: %.17g\n", (double)nextafterl(1.0L, 2.0L));
  printf("frexpf %.9g %d ", (double)frexpf(-48.0f, &e), e);
  printf("ldexpf %.9g %.9g scalbnf %.9g scalblnf %.9g scalbln %.17g ilogbf %d %d\n", (double)ldexpf(one, -149),
         (double)ldexpf(one, 128), (double)scalbnf(3.0f, 4), (double)scalblnf(3.0f, -2L), scalbln(5.0, 3L),
         ilogbf(tiny), ilogbl(1024.0L));
  printf("modff %.9g ", (double)modff(-3.75f, &fi));
  printf("%.9g modfl %.17g ", (double)fi, (double)modfl(2.5L, &li));
  printf("%.17g remquof %.9g ", (double)li, (double)remquof(7.5f, 2.0f, &q));
  printf("%d remquol %.17g ", q & 7, (double)remquol(-10.0L, 3.0L, &q));
  printf("%d\n", q & 7);
  printf("rounding: %ld %ld %lld %lld %ld %lld\n", lrintf(2.5f), lroundf(-2.5f), llrintf(-3.5f), llroundf(1e10f),
         lrintl(5.5L), llroundl(-7.5L));
  printf("fmaf %.9g fmal %.17g nanf %d nanl %d\n", (double)fmaf(3.0f, 5.0f, 7.0f), (double)fmal(0.5L, 0.25L, 1.0L),
         isnan(nanf("")) != 0, isnan(nanl("")) != 0);
  printf("compare: %d %d %d %d %d %d %d %d\n", isless(1.0, 2.0) != 0, islessequal(2.0, 2.0) != 0,
         isgreaterequal(1.0, 2.0) != 0, islessgreater(1.0, 2.0) != 0, islessgreater(2.0, 2.0) != 0,
         isless(NAN, 1.0) != 0, islessequal(1.0, NAN) != 0, isgreaterequal(NAN, NAN) != 0);
}

static void classes(void) {
  double inf = HUGE_VAL, nan_value = NAN, sub = DBL_MIN / 4;
  float fsub = FLT_MIN / 4;
  printf("classify: %d %d %d %d %d %d %d\n", fpclassify(inf), fpclassify(nan_value), fpclassify(0.0),
         fpclassify(sub), fpclassify(1.0), fpclassify(fsub), fpclassify(1.0f));
  printf("tests: %d %d %d %d %d %d %d %d\n", isnan(nan_value) != 0, isinf(-inf) != 0, isfinite(inf) != 0,
         isnormal(sub) != 0, signbit(-0.0) != 0, signbit(2.0) != 0, isunordered(1.0, nan_value) != 0,
         isgreater(2.0, 1.0) != 0);
  printf("inf: %g %g %d %d\n", INFINITY, -HUGE_VAL, isinf(exp(1e5)) != 0, (int)(1.0 / inf));
  printf("isinf values: %d %d %d\n", isinf(inf), isinf(-inf), isinf(-1.0f / 0.0f));
  printf("nan arithmetic: %d %d %d\n", isnan(sqrt(-1.0)) != 0, isnan(fmax(nan_value, 1.0)), (int)fmin(nan_value, 3.0));
}

static void errors(void) {
  static const char *names[] = {"sqrt(-1)", "log(0)", "log(-1)", "exp(1000)", "pow(0,-1)", "acos(2)", "fmod(1,0)",
                                "pow(-8,1/3)", "atanh(1)", "log1p(-1)", "cosh(1000)", "exp(-1000)"};
  /* Operands the compiler cannot fold: the library computes each. */
  volatile double zero = 0, one = 1, two = 2, thousand = 1000, eight = 8;
  int i;
  for (i = 0; i < 12; ++i) {
    double r = 0;
    errno = 0;
    switch (i) {
      case 0: r = sqrt(-one); break;
      case 1: r = log(zero); break;
      case 2: r = log(-one); break;
      case 3: r = exp(thousand); break;
      case 4: r = pow(zero, -one); break;
      case 5: r = acos(two); break;
      case 6: r = fmod(one, zero); break;
      case 7: r = pow(-eight, one / 3); break;
      case 8: r = atanh(one); break;
      case 9: r = log1p(-one); break;
      case 10: r = cosh(thousand); break;
      case 11: r = exp(-thousand); break;
    }
    printf("%s: %s%s errno %s\n", names[i], isnan(r) ? "nan" : isinf(r) ? (r > 0 ? "inf" : "-inf") : "",
           !isnan(r) && !isinf(r) ? (r == 0 ? "0" : "finite") : "",
           errno == EDOM ? "EDOM" : errno == ERANGE ? "ERANGE" : errno == 0 ? "0" : "other");
  }
}

int main(void) {
  exact1("sqrt", sqrt);
  exact1("fabs", fabs);
  exact1("floor", floor);
  exact1("ceil", ceil);
  exact1("trunc", trunc);
  exact1("round", round);
  exact1("rint", rint);
  exact1("nearbyint", nearbyint);
  approx1("exp", exp, -800, 800);
  approx1("exp2", exp2, -800, 800);
  approx1("expm1", expm1, -800, 800);
  approx1("log", log, 1e-300, 1e300);
  approx1("log2", log2, 1e-300, 1e300);
  approx1("log10", log10, 1e-300, 1e300);
  approx1("log1p", log1p, -0.99, 1e300);
  approx1("cbrt", cbrt, -1e300, 1e300);
  approx1("asin", asin, -1, 1);
  approx1("acos", acos, -1, 1);
  approx1("sinh", sinh, -700, 700);
  approx1("cosh", cosh, -700, 700);
  approx1("tanh", tanh, -1e300, 1e300);
  approx1("asinh", asinh, -1e300, 1e300);
  approx1("acosh", acosh, 1, 1e300);
  approx1("atanh", atanh, -0.99, 0.99);
  approx1("erf", erf, -1e300, 1e300);
  approx1("erfc", erfc, -1e300, 27);
  approx1("lgamma", lgamma, 0.01, 1e300);
  printf("signgam %d\n", signgam);
  trigonometry();
  two_args();
  integers();
  floats();
  variants();
  classes();
  errors();
  return 0;
}
