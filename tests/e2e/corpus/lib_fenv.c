/* <fenv.h>: the four rounding modes change the results of arithmetic done
   at run time (results are printed after the mode is back to nearest, as
   the decimal conversion itself rounds by the mode), the exception flags
   are set by the operations that raise them and by feraiseexcept, and the
   environment calls save and restore both.  printf's conversions and
   strtod round by the mode too. */
#include <fenv.h>
#include <float.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

/* Volatile operands have to be loaded at run time, so the compiler cannot fold the divisions and
   sums below under its own rounding mode. */
static volatile double one = 1.0, three = 3.0, minus_three = -3.0, zero = 0.0, tiny = 0x1p-60, big = DBL_MAX, small = DBL_MIN;
static volatile float onef = 1.0f, threef = 3.0f;
/* 2^53+1 lies halfway between two doubles: nearest goes to the even 2^53, upward to 2^53+2. */
static volatile long long odd = (1LL << 53) + 1;

static const struct {
  int mode;
  const char *name;
} modes[] = {{FE_TONEAREST, "nearest"}, {FE_TOWARDZERO, "toward zero"}, {FE_UPWARD, "upward"},
             {FE_DOWNWARD, "downward"}};

/* Reads the flags without clearing them, so they add up over successive calls until feclearexcept. */
static void flags(const char *what) {
  int f = fetestexcept(FE_ALL_EXCEPT);
  printf("%-22s:%s%s%s%s%s%s\n", what, f & FE_INVALID ? " invalid" : "", f & FE_DIVBYZERO ? " divbyzero" : "",
         f & FE_OVERFLOW ? " overflow" : "", f & FE_UNDERFLOW ? " underflow" : "",
         f & FE_INEXACT ? " inexact" : "", f ? "" : " none");
}

int main(void) {
  unsigned i;
  /* Volatile results are stored where they are written, before the call that puts nearest back,
     and are not worked out later at the printf. */
  volatile double r[9];
  volatile float rf;
  volatile int truncated;
  /* The ties tell nearest-even from the directed modes: 2.5 gives 2 to nearest but 3 upward.
     4503599627370495.5 is 2^52 - 0.5, the largest double with a fraction, and 1e300 is already an
     integer. */
  static volatile double halves[] = {2.5, -2.5, 0.3, -0.3, 1.5, -0.5, 4503599627370495.5, 1e300};
  volatile double ri[8], nb[8];
  volatile long lr[3];
  volatile float rfl;
  fenv_t env, env2;
  fexcept_t saved;

  printf("FE_ALL_EXCEPT covers the five: %d\n",
         (FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT) == FE_ALL_EXCEPT);
  printf("start: round %d\n", fegetround());
  for (i = 0; i < sizeof modes / sizeof modes[0]; ++i) {
    int set = fesetround(modes[i].mode), got = fegetround();
    r[0] = one / three;
    r[1] = -one / three;
    /* 2^-60 is far below half a step of 1.0, so nearest gives 1 and only upward moves on to 1 +
       2^-52. */
    r[2] = one + tiny;
    r[3] = -one - tiny;
    r[4] = one - tiny;
    /* Overflow follows the mode too: nearest gives infinity, toward zero stops at DBL_MAX, and
       upward and downward differ by the sign of the result. */
    r[5] = big * three;
    r[6] = big * minus_three;
    r[7] = (double)odd;
    /* Rounded twice: nearest comes back to exactly 1, toward zero ends at 1 - 2^-53 and upward at
       1 + 2^-52. */
    r[8] = (one / three) * three;
    rf = onef / threef;
    /* The conversion to int truncates whatever the mode is: about -2.5 becomes -2 in all four. */
    truncated = (int)(-r[0] * 7.5);
    for (int k = 0; k < 8; ++k) {
      ri[k] = rint(halves[k]);
      nb[k] = nearbyint(halves[k]);
    }
    lr[0] = lrint(halves[0]);
    lr[1] = lrint(halves[1]);
    lr[2] = llrint(halves[4]);
    rfl = rintf((float)halves[4]);
    fesetround(FE_TONEAREST);
    printf("%-11s set %d got %d\n", modes[i].name, set, got == modes[i].mode);
    printf("  1/3 %a -1/3 %a 1/3f %a\n", r[0], r[1], (double)rf);
    printf("  1+e %a -1-e %a 1-e %a\n", r[2], r[3], r[4]);
    printf("  max*3 %g -max*3 %g (double)(2^53+1) %a (1/3)*3 %a int %d\n", r[5], r[6], r[7], r[8],
           (int)truncated);
    printf("  rint");
    for (int k = 0; k < 8; ++k) printf(" %.17g", ri[k]);
    printf("\n  nearbyint");
    for (int k = 0; k < 8; ++k) printf(" %.17g", nb[k]);
    printf("\n  lrint %ld %ld llrint %ld rintf %g\n", lr[0], lr[1], lr[2], (double)rfl);
  }
  printf("fesetround(99) %d, still %d\n", fesetround(99) != 0, fegetround());

  for (i = 0; i < sizeof modes / sizeof modes[0]; ++i) {
    static const char *const texts[] = {"0.1", "-0.1", "1e400", "-1e400", "1e-400", "-1e-400", "0x1.00000000000008p0",
                                        "2.5", "3.4028235e38"};
    static volatile double shown[] = {0.25, -0.25, 1.0 / 3, -1.0 / 3, 2.5, -2.5, 0.0001, -0.0001, 9.95, 0x1.08p0};
    char text[160];
    double parsed[9];
    float parsedf;
    unsigned k;
    int n = 0;
    fesetround(modes[i].mode);
    /* The text is formatted into a buffer while the mode is in force and printed after the reset;
       n makes the second call append to the first. 0.25 with one decimal is a tie: 0.2 to nearest,
       0.3 upward. */
    n += snprintf(text + n, sizeof text - n, "%.1f %.1f %.3f %.3f %.0f %.0f %.2f %.2f", shown[0], shown[1], shown[2],
                  shown[3], shown[4], shown[5], shown[6], shown[7]);
    n += snprintf(text + n, sizeof text - n, " %.2e %.2e %.2g %g %.1a %.0a", shown[2], shown[3], shown[8], shown[2],
                  shown[9], shown[4]);
    /* 1e400 is beyond DBL_MAX and 1e-400 below the smallest subnormal, so the mode picks infinity
       or DBL_MAX, and zero or 0x1p-1074. */
    for (k = 0; k < 9; ++k) parsed[k] = strtod(texts[k], 0);
    /* The text is slightly above FLT_MAX: upward gives infinity, nearest FLT_MAX. */
    parsedf = strtof(texts[8], 0);
    fesetround(FE_TONEAREST);
    printf("%-11s printf %s\n  strtod", modes[i].name, text);
    for (k = 0; k < 9; ++k) printf(" %a", parsed[k]);
    printf(" strtof %a\n", (double)parsedf);
  }

  /* The loops above left flags set, so the flag tests start from none. */
  feclearexcept(FE_ALL_EXCEPT);
  flags("cleared");
  r[0] = one + one;
  flags("1+1");
  r[0] = one / three;
  flags("1/3");
  feclearexcept(FE_ALL_EXCEPT);
  r[0] = one / zero;
  flags("1/0");
  feclearexcept(FE_ALL_EXCEPT);
  r[0] = zero / zero;
  flags("0/0");
  feclearexcept(FE_ALL_EXCEPT);
  /* An overflowed result is also inexact, so two flags are expected. */
  r[0] = big * three;
  flags("max*3");
  feclearexcept(FE_ALL_EXCEPT);
  r[0] = small / three;
  flags("min/3");
  /* Clears one flag alone; underflow from the inexact subnormal quotient must stay. */
  feclearexcept(FE_INEXACT);
  flags("min/3, inexact cleared");
  feclearexcept(FE_ALL_EXCEPT);
  /* nearbyint does not raise inexact where rint does, so no clearing is needed between the two. */
  r[0] = nearbyint(halves[0]);
  flags("nearbyint(2.5)");
  r[0] = rint(halves[0]);
  flags("rint(2.5)");
  feclearexcept(FE_ALL_EXCEPT);
  r[0] = rint(halves[7]);
  flags("rint(1e300)");
  feclearexcept(FE_ALL_EXCEPT);

  feraiseexcept(FE_INVALID);
  flags("raised invalid");
  feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO);
  flags("and overflow|divbyzero");
  printf("fetestexcept(FE_INVALID|FE_INEXACT) is invalid: %d\n",
         fetestexcept(FE_INVALID | FE_INEXACT) == FE_INVALID);
  fegetexceptflag(&saved, FE_INVALID | FE_OVERFLOW);
  feclearexcept(FE_ALL_EXCEPT);
  flags("saved, cleared");
  /* Only the flags named in the second argument are taken from saved: overflow was saved as well
     but stays down here. */
  fesetexceptflag(&saved, FE_INVALID);
  flags("invalid restored");
  fesetexceptflag(&saved, FE_ALL_EXCEPT);
  flags("all restored");
  feclearexcept(FE_INVALID);
  flags("invalid cleared");

  fesetround(FE_UPWARD);
  /* Captures upward rounding with overflow still set. The downward mode and the inexact flag that
     follow are dropped when fesetenv puts this state back. */
  fegetenv(&env);
  fesetround(FE_DOWNWARD);
  feclearexcept(FE_ALL_EXCEPT);
  r[0] = one / three;
  fesetenv(&env);
  printf("fesetenv: round %d\n", fegetround());
  flags("fesetenv");
  fesetenv(FE_DFL_ENV);
  printf("FE_DFL_ENV: round %d\n", fegetround());
  flags("FE_DFL_ENV");

  fesetround(FE_TOWARDZERO);
  feraiseexcept(FE_UNDERFLOW);
  /* Saves the mode and the underflow flag, then clears the flags; rounding stays toward zero. */
  printf("feholdexcept %d\n", feholdexcept(&env2));
  flags("held");
  r[0] = one / zero;
  flags("1/0 while held");
  /* Restores env2 and then raises what was set while held, so underflow and divbyzero are both set
     afterwards. The mode is the same before and after, so the order of the two arguments does not
     matter. */
  printf("feupdateenv %d round %d\n", feupdateenv(&env2), fegetround());
  flags("updated");
  fesetround(FE_TONEAREST);
  feclearexcept(FE_ALL_EXCEPT);
  return 0;
}
