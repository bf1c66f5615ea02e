/*
 * Declares complex arithmetic for double, float (suffix f) and long double (suffix l), with macros
 * that build a complex value from two real parts.
 */
#ifndef _KTEST_COMPLEX_H
#define _KTEST_COMPLEX_H
/* C99 complex arithmetic (the routines are in lib/klib_complex.c). */
#ifdef __cplusplus
extern "C" {
#endif
#define complex _Complex
/* The imaginary unit has float parts, so multiplying a float by it doesn't widen the result to
   double. */
#define _Complex_I (__extension__ 1.0iF)
#undef I
#define I _Complex_I
#define CMPLX(x, y) __builtin_complex((double)(x), (double)(y))
#define CMPLXF(x, y) __builtin_complex((float)(x), (float)(y))
#define CMPLXL(x, y) __builtin_complex((long double)(x), (long double)(y))

double creal(double _Complex z);
float crealf(float _Complex z);
long double creall(long double _Complex z);
double cimag(double _Complex z);
float cimagf(float _Complex z);
long double cimagl(long double _Complex z);
double _Complex conj(double _Complex z);
float _Complex conjf(float _Complex z);
long double _Complex conjl(long double _Complex z);
double cabs(double _Complex z);
float cabsf(float _Complex z);
long double cabsl(long double _Complex z);
double carg(double _Complex z);
float cargf(float _Complex z);
long double cargl(long double _Complex z);
/* Each use expands to three complete declarations, semicolons included, so the uses below need
   none. */
#define __K_CX1(name)                             \
  double _Complex name(double _Complex z);         \
  float _Complex name##f(float _Complex z);        \
  long double _Complex name##l(long double _Complex z);
__K_CX1(cexp) __K_CX1(clog) __K_CX1(csqrt) __K_CX1(csin) __K_CX1(ccos) __K_CX1(ctan) __K_CX1(csinh)
__K_CX1(ccosh) __K_CX1(ctanh) __K_CX1(casin) __K_CX1(cacos) __K_CX1(catan) __K_CX1(casinh) __K_CX1(cacosh)
__K_CX1(catanh) __K_CX1(cproj)
#undef __K_CX1
double _Complex cpow(double _Complex z, double _Complex w);
float _Complex cpowf(float _Complex z, float _Complex w);
long double _Complex cpowl(long double _Complex z, long double _Complex w);
#ifdef __cplusplus
}
#endif
#endif
