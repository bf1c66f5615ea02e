#ifndef _KTEST_TGMATH_H
#define _KTEST_TGMATH_H
/* Type-generic mathematics: each macro calls the float, double or long
   double function (or the complex one) its arguments' types choose. The
   choice is made by the GNU builtins, which every language mode of the
   compilers has (C99's _Generic is C11's), and evaluates each argument
   once. */
#include <complex.h>
#include <math.h>

#define __K_TG_IS(x, T) __builtin_types_compatible_p(__typeof__(x), T)
#define __K_TG_LD(x) (__K_TG_IS(x, long double) || __K_TG_IS(x, long double _Complex))
#define __K_TG_F(x) (__K_TG_IS(x, float) || __K_TG_IS(x, float _Complex))
#define __K_TG_C(x) (__K_TG_IS(x, float _Complex) || __K_TG_IS(x, double _Complex) || __K_TG_IS(x, long double _Complex))
/* The choice among three calls by a long double and an all-float test. */
#define __K_TG_PICK(ld, f, call_l, call_f, call_d) \
  __builtin_choose_expr(ld, call_l, __builtin_choose_expr(f, call_f, call_d))

/* Real functions: the first argument, or all of them, choose. */
#define __K_TG1(fn, x) __K_TG_PICK(__K_TG_LD(x), __K_TG_F(x), fn##l(x), fn##f(x), fn(x))
#define __K_TG1A(fn, x, a) __K_TG_PICK(__K_TG_LD(x), __K_TG_F(x), fn##l(x, a), fn##f(x, a), fn(x, a))
#define __K_TG2(fn, x, y) \
  __K_TG_PICK(__K_TG_LD(x) || __K_TG_LD(y), __K_TG_F(x) && __K_TG_F(y), fn##l(x, y), fn##f(x, y), fn(x, y))
#define __K_TG2A(fn, x, y, a) \
  __K_TG_PICK(__K_TG_LD(x) || __K_TG_LD(y), __K_TG_F(x) && __K_TG_F(y), fn##l(x, y, a), fn##f(x, y, a), fn(x, y, a))
#define __K_TG3(fn, x, y, z) \
  __K_TG_PICK(__K_TG_LD(x) || __K_TG_LD(y) || __K_TG_LD(z), __K_TG_F(x) && __K_TG_F(y) && __K_TG_F(z), \
              fn##l(x, y, z), fn##f(x, y, z), fn(x, y, z))
/* Real and complex functions: a complex argument chooses the complex one. */
#define __K_TG1C(fn, cfn, x) \
  __builtin_choose_expr(__K_TG_C(x), __K_TG_PICK(__K_TG_LD(x), __K_TG_F(x), cfn##l(x), cfn##f(x), cfn(x)), \
                        __K_TG1(fn, x))
#define __K_TG2C(fn, cfn, x, y) \
  __builtin_choose_expr(__K_TG_C(x) || __K_TG_C(y), __K_TG2(cfn, x, y), __K_TG2(fn, x, y))
/* Complex functions: a real argument is taken as complex. */
#define __K_TGC(cfn, x) __K_TG_PICK(__K_TG_LD(x), __K_TG_F(x), cfn##l(x), cfn##f(x), cfn(x))

#undef acos
#undef asin
#undef atan
#undef acosh
#undef asinh
#undef atanh
#undef cos
#undef sin
#undef tan
#undef cosh
#undef sinh
#undef tanh
#undef exp
#undef log
#undef pow
#undef sqrt
#undef fabs
#define acos(x) __K_TG1C(acos, cacos, x)
#define asin(x) __K_TG1C(asin, casin, x)
#define atan(x) __K_TG1C(atan, catan, x)
#define acosh(x) __K_TG1C(acosh, cacosh, x)
#define asinh(x) __K_TG1C(asinh, casinh, x)
#define atanh(x) __K_TG1C(atanh, catanh, x)
#define cos(x) __K_TG1C(cos, ccos, x)
#define sin(x) __K_TG1C(sin, csin, x)
#define tan(x) __K_TG1C(tan, ctan, x)
#define cosh(x) __K_TG1C(cosh, ccosh, x)
#define sinh(x) __K_TG1C(sinh, csinh, x)
#define tanh(x) __K_TG1C(tanh, ctanh, x)
#define exp(x) __K_TG1C(exp, cexp, x)
#define log(x) __K_TG1C(log, clog, x)
#define pow(x, y) __K_TG2C(pow, cpow, x, y)
#define sqrt(x) __K_TG1C(sqrt, csqrt, x)
#define fabs(x) __K_TG1C(fabs, cabs, x)

#define atan2(x, y) __K_TG2(atan2, x, y)
#define cbrt(x) __K_TG1(cbrt, x)
#define ceil(x) __K_TG1(ceil, x)
#define copysign(x, y) __K_TG2(copysign, x, y)
#define erf(x) __K_TG1(erf, x)
#define erfc(x) __K_TG1(erfc, x)
#define exp2(x) __K_TG1(exp2, x)
#define expm1(x) __K_TG1(expm1, x)
#define fdim(x, y) __K_TG2(fdim, x, y)
#define floor(x) __K_TG1(floor, x)
#define fma(x, y, z) __K_TG3(fma, x, y, z)
#define fmax(x, y) __K_TG2(fmax, x, y)
#define fmin(x, y) __K_TG2(fmin, x, y)
#define fmod(x, y) __K_TG2(fmod, x, y)
#define frexp(x, e) __K_TG1A(frexp, x, e)
#define hypot(x, y) __K_TG2(hypot, x, y)
#define ilogb(x) __K_TG1(ilogb, x)
#define ldexp(x, n) __K_TG1A(ldexp, x, n)
#define lgamma(x) __K_TG1(lgamma, x)
#define llrint(x) __K_TG1(llrint, x)
#define llround(x) __K_TG1(llround, x)
#define log10(x) __K_TG1(log10, x)
#define log1p(x) __K_TG1(log1p, x)
#define log2(x) __K_TG1(log2, x)
#define logb(x) __K_TG1(logb, x)
#define lrint(x) __K_TG1(lrint, x)
#define lround(x) __K_TG1(lround, x)
#define nearbyint(x) __K_TG1(nearbyint, x)
#define nextafter(x, y) __K_TG2(nextafter, x, y)
#define nexttoward(x, y) __K_TG1A(nexttoward, x, y)
#define remainder(x, y) __K_TG2(remainder, x, y)
#define remquo(x, y, q) __K_TG2A(remquo, x, y, q)
#define rint(x) __K_TG1(rint, x)
#define round(x) __K_TG1(round, x)
#define scalbn(x, n) __K_TG1A(scalbn, x, n)
#define scalbln(x, n) __K_TG1A(scalbln, x, n)
#define tgamma(x) __K_TG1(tgamma, x)
#define trunc(x) __K_TG1(trunc, x)

#define carg(x) __K_TGC(carg, x)
#define cimag(x) __K_TGC(cimag, x)
#define conj(x) __K_TGC(conj, x)
#define cproj(x) __K_TGC(cproj, x)
#define creal(x) __K_TGC(creal, x)
#endif
