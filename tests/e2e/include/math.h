/*
 * Declares real mathematics in double, float and long double forms, with constants and
 * classification macros. The macros accept any of the floating types and convert the argument
 * before calling a helper function. The comparison macros build on isnan, so that an unordered
 * pair gives false. Two helper macros stamp out the declarations of the one-argument and
 * two-argument functions and are then undefined.
 */
#ifndef _KTEST_MATH_H
#define _KTEST_MATH_H
#ifdef __cplusplus
extern "C" {
#endif
/* Matching float_t and double_t to float and double says that expressions are evaluated in their
   own type, without extra precision. */
typedef float float_t;
typedef double double_t;

#define HUGE_VAL (__builtin_huge_val())
#define HUGE_VALF (__builtin_huge_valf())
#define HUGE_VALL (__builtin_huge_vall())
/* INFINITY and NAN are floats; widening them to double or long double keeps them infinite or NaN. */
#define INFINITY (__builtin_inff())
#define NAN (__builtin_nanf(""))

#define FP_NAN 0
#define FP_INFINITE 1
#define FP_ZERO 2
#define FP_SUBNORMAL 3
#define FP_NORMAL 4
/* The two results for zero and NaN are the negative and positive ends of a symmetric range, so a
   caller of ilogb can tell them apart. */
#define FP_ILOGB0 (-2147483647)
#define FP_ILOGBNAN 2147483647
#define MATH_ERRNO 1
#define MATH_ERREXCEPT 2
/* Both bits are set (1 | 2 = 3), which tells programs that errors show in errno and in the
   floating-point exception flags. */
#define math_errhandling (MATH_ERRNO | MATH_ERREXCEPT)

/* Without a suffix these constants are double, so an expression that mixes one with a float is
   computed in double. */
#define M_E 2.7182818284590452354
#define M_LOG2E 1.4426950408889634074
#define M_LOG10E 0.43429448190325182765
#define M_LN2 0.69314718055994530942
#define M_LN10 2.30258509299404568402
#define M_PI 3.14159265358979323846
#define M_PI_2 1.57079632679489661923
#define M_PI_4 0.78539816339744830962
#define M_1_PI 0.31830988618379067154
#define M_2_PI 0.63661977236758134308
#define M_2_SQRTPI 1.12837916709551257390
#define M_SQRT2 1.41421356237309504880
#define M_SQRT1_2 0.70710678118654752440

/* Classification: a float converts to double exactly, keeping its class,
   except that a subnormal float is a normal double. */
int __k_fpclassify(double x);
int __k_fpclassifyf(float x);
int __k_isnan(double x);
int __k_isinf(double x);
int __k_isfinite(double x);
int __k_signbit(double x);
/* The size test keeps floats away from the double helper. For example, 1e-40f is subnormal as a
   float, but after conversion to double it would be reported as FP_NORMAL. */
#define fpclassify(x) (sizeof(x) == sizeof(float) ? __k_fpclassifyf((float)(x)) : __k_fpclassify((double)(x)))
#define isnan(x) __k_isnan((double)(x))
#define isinf(x) __k_isinf((double)(x))
#define isfinite(x) __k_isfinite((double)(x))
/* Goes through fpclassify, not a helper on double, so that a subnormal float isn't taken as
   normal. */
#define isnormal(x) (fpclassify(x) == FP_NORMAL)
#define signbit(x) __k_signbit((double)(x))
#define isunordered(x, y) (isnan(x) || isnan(y))
/* The NaN test must come first: && then skips the ordered comparison, which would raise the
   invalid exception for a NaN operand. */
#define isgreater(x, y) (!isunordered(x, y) && (x) > (y))
#define isgreaterequal(x, y) (!isunordered(x, y) && (x) >= (y))
#define isless(x, y) (!isunordered(x, y) && (x) < (y))
#define islessequal(x, y) (!isunordered(x, y) && (x) <= (y))
/* Not the same as x != y, which is true when either operand is NaN; this gives 0 there. */
#define islessgreater(x, y) (!isunordered(x, y) && ((x) < (y) || (x) > (y)))

/* By tradition lgamma leaves the sign of the gamma function here, so read it before the next
   lgamma call. */
extern int signgam;

/* The ## operator pastes the suffix: __K_MATH1(sin) declares sin, sinf and sinl. */
#define __K_MATH1(name) double name(double x); float name##f(float x); long double name##l(long double x);
#define __K_MATH2(name) \
  double name(double x, double y); float name##f(float x, float y); long double name##l(long double x, long double y);
__K_MATH1(fabs) __K_MATH1(floor) __K_MATH1(ceil) __K_MATH1(trunc) __K_MATH1(round) __K_MATH1(rint)
__K_MATH1(nearbyint) __K_MATH1(sqrt) __K_MATH1(cbrt) __K_MATH1(exp) __K_MATH1(exp2) __K_MATH1(expm1)
__K_MATH1(log) __K_MATH1(log2) __K_MATH1(log10) __K_MATH1(log1p) __K_MATH1(logb) __K_MATH1(sin) __K_MATH1(cos)
__K_MATH1(tan) __K_MATH1(asin) __K_MATH1(acos) __K_MATH1(atan) __K_MATH1(sinh) __K_MATH1(cosh) __K_MATH1(tanh)
__K_MATH1(asinh) __K_MATH1(acosh) __K_MATH1(atanh) __K_MATH1(erf) __K_MATH1(erfc) __K_MATH1(tgamma)
__K_MATH1(lgamma)
__K_MATH2(fmod) __K_MATH2(remainder) __K_MATH2(pow) __K_MATH2(atan2) __K_MATH2(hypot) __K_MATH2(copysign)
__K_MATH2(fdim) __K_MATH2(fmax) __K_MATH2(fmin) __K_MATH2(nextafter)
#undef __K_MATH1
#undef __K_MATH2
double nan(const char *tag);
float nanf(const char *tag);
long double nanl(const char *tag);
double fma(double x, double y, double z);
float fmaf(float x, float y, float z);
long double fmal(long double x, long double y, long double z);
double frexp(double x, int *e);
float frexpf(float x, int *e);
long double frexpl(long double x, int *e);
double ldexp(double x, int n);
float ldexpf(float x, int n);
long double ldexpl(long double x, int n);
double scalbn(double x, int n);
float scalbnf(float x, int n);
long double scalbnl(long double x, int n);
double scalbln(double x, long n);
float scalblnf(float x, long n);
long double scalblnl(long double x, long n);
int ilogb(double x);
int ilogbf(float x);
int ilogbl(long double x);
double modf(double x, double *ip);
float modff(float x, float *ip);
long double modfl(long double x, long double *ip);
double remquo(double x, double y, int *q);
float remquof(float x, float y, int *q);
long double remquol(long double x, long double y, int *q);
long lrint(double x);
long lrintf(float x);
long lrintl(long double x);
long long llrint(double x);
long long llrintf(float x);
long long llrintl(long double x);
long lround(double x);
long lroundf(float x);
long lroundl(long double x);
long long llround(double x);
long long llroundf(float x);
long long llroundl(long double x);
/* The direction y is long double in all three forms; only x and the result change type. */
double nexttoward(double x, long double y);
float nexttowardf(float x, long double y);
long double nexttowardl(long double x, long double y);
#ifdef __cplusplus
}
#endif
#endif
