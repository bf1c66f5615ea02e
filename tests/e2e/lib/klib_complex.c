/* The run-time routines of C99 complex arithmetic, and <complex.h>.

   The compiler passes a complex value as a structure of its two parts
   (real, imaginary) and calls these routines for its arithmetic,
   comparisons and conversions; an imaginary value is passed as the real
   value of its imaginary part.  These routines spell the structures out
   and use no complex type; the <complex.h> functions at the end do.

   Results are those of the textbook formulas in the precision of the
   operands: (a+bi)(c+di) = (ac-bd) + (ad+bc)i, and division by Smith's
   method (the ratio of the smaller to the larger part of the divisor),
   which is what the GNU run-time computes for finite operands.  Infinities
   and NaNs follow C99 Annex G where the formulas alone would lose them: a
   product or quotient that comes out NaN+NaNi is recomputed so that an
   infinite operand gives an infinite result, a finite value divided by an
   infinite one zero, and a nonzero value divided by zero infinity.  Every
   other special case is whatever the formulas give. */
#include <math.h>

#define K_COMPLEX_OPS(T, CT, P)                                                 \
  typedef struct { T _Vals[2]; } CT;                                            \
  static CT P##_make(T re, T im) {                                              \
    CT r;                                                                       \
    r._Vals[0] = re;                                                            \
    r._Vals[1] = im;                                                            \
    return r;                                                                   \
  }                                                                             \
  CT __c99_complex_##P##_negate(CT a) { return P##_make(-a._Vals[0], -a._Vals[1]); } \
  CT __c99_complex_##P##_conj(CT a) { return P##_make(a._Vals[0], -a._Vals[1]); } \
  CT __c99_complex_##P##_add(CT a, CT b) {                                      \
    return P##_make(a._Vals[0] + b._Vals[0], a._Vals[1] + b._Vals[1]);          \
  }                                                                             \
  CT __c99_complex_##P##_subtract(CT a, CT b) {                                 \
    return P##_make(a._Vals[0] - b._Vals[0], a._Vals[1] - b._Vals[1]);          \
  }                                                                             \
  int __c99_complex_##P##_eq(CT a, CT b) {                                      \
    return a._Vals[0] == b._Vals[0] && a._Vals[1] == b._Vals[1];                \
  }                                                                             \
  int __c99_complex_##P##_ne(CT a, CT b) {                                      \
    return a._Vals[0] != b._Vals[0] || a._Vals[1] != b._Vals[1];                \
  }                                                                             \
  CT __c99_complex_##P##_multiply(CT l, CT r) {                                 \
    T a = l._Vals[0], b = l._Vals[1], c = r._Vals[0], d = r._Vals[1];           \
    T ac = a * c, bd = b * d, ad = a * d, bc = b * c;                           \
    T x = ac - bd, y = ad + bc;                                                 \
    if (isnan(x) && isnan(y)) {                                                 \
      int again = 0;                                                            \
      if (isinf(a) || isinf(b)) {                                               \
        a = (T)copysign(isinf(a) ? 1.0 : 0.0, a);                               \
        b = (T)copysign(isinf(b) ? 1.0 : 0.0, b);                               \
        if (isnan(c)) c = (T)copysign(0.0, c);                                  \
        if (isnan(d)) d = (T)copysign(0.0, d);                                  \
        again = 1;                                                              \
      }                                                                         \
      if (isinf(c) || isinf(d)) {                                               \
        c = (T)copysign(isinf(c) ? 1.0 : 0.0, c);                               \
        d = (T)copysign(isinf(d) ? 1.0 : 0.0, d);                               \
        if (isnan(a)) a = (T)copysign(0.0, a);                                  \
        if (isnan(b)) b = (T)copysign(0.0, b);                                  \
        again = 1;                                                              \
      }                                                                         \
      if (!again && (isinf(ac) || isinf(bd) || isinf(ad) || isinf(bc))) {      \
        if (isnan(a)) a = (T)copysign(0.0, a);                                  \
        if (isnan(b)) b = (T)copysign(0.0, b);                                  \
        if (isnan(c)) c = (T)copysign(0.0, c);                                  \
        if (isnan(d)) d = (T)copysign(0.0, d);                                  \
        again = 1;                                                              \
      }                                                                         \
      if (again) {                                                              \
        x = (T)HUGE_VAL * (a * c - b * d);                                      \
        y = (T)HUGE_VAL * (a * d + b * c);                                      \
      }                                                                         \
    }                                                                           \
    return P##_make(x, y);                                                      \
  }                                                                             \
  CT __c99_complex_##P##_divide(CT l, CT r) {                                   \
    T a = l._Vals[0], b = l._Vals[1], c = r._Vals[0], d = r._Vals[1];           \
    T ratio, denom, x, y;                                                       \
    if (fabs(c) < fabs(d)) {                                                    \
      ratio = c / d;                                                            \
      denom = c * ratio + d;                                                    \
      x = (a * ratio + b) / denom;                                              \
      y = (b * ratio - a) / denom;                                              \
    } else {                                                                    \
      ratio = d / c;                                                            \
      denom = d * ratio + c;                                                    \
      x = (b * ratio + a) / denom;                                              \
      y = (b - a * ratio) / denom;                                              \
    }                                                                           \
    if (isnan(x) && isnan(y)) {                                                 \
      if (c == 0 && d == 0 && (!isnan(a) || !isnan(b))) {                      \
        x = (T)copysign(HUGE_VAL, c) * a;                                       \
        y = (T)copysign(HUGE_VAL, c) * b;                                       \
      } else if ((isinf(a) || isinf(b)) && !isinf(c) && !isnan(c) && !isinf(d) && !isnan(d)) { \
        a = (T)copysign(isinf(a) ? 1.0 : 0.0, a);                               \
        b = (T)copysign(isinf(b) ? 1.0 : 0.0, b);                               \
        x = (T)HUGE_VAL * (a * c + b * d);                                      \
        y = (T)HUGE_VAL * (b * c - a * d);                                      \
      } else if ((isinf(c) || isinf(d)) && !isinf(a) && !isnan(a) && !isinf(b) && !isnan(b)) { \
        c = (T)copysign(isinf(c) ? 1.0 : 0.0, c);                               \
        d = (T)copysign(isinf(d) ? 1.0 : 0.0, d);                               \
        x = (T)0.0 * (a * c + b * d);                                           \
        y = (T)0.0 * (b * c - a * d);                                           \
      }                                                                         \
    }                                                                           \
    return P##_make(x, y);                                                      \
  }                                                                             \
  /* Conversions to and from the real and imaginary values of P. */             \
  CT __c99_##P##_to_c##P(T x) { return P##_make(x, 0); }                        \
  CT __c99_i##P##_to_c##P(T y) { return P##_make(0, y); }                       \
  T __c99_c##P##_to_##P(CT z) { return z._Vals[0]; }                            \
  T __c99_c##P##_to_i##P(CT z) { return z._Vals[1]; }

K_COMPLEX_OPS(float, __k_cfloat, float)
K_COMPLEX_OPS(double, __k_cdouble, double)
K_COMPLEX_OPS(long double, __k_clong_double, long_double)

/* Between precisions. */
#define K_COMPLEX_CONVERT(FROM_CT, FROM, TO_T, TO)                          \
  __k_c##TO __c99_c##FROM##_to_c##TO(FROM_CT z) {                           \
    return TO##_make((TO_T)z._Vals[0], (TO_T)z._Vals[1]);                   \
  }
K_COMPLEX_CONVERT(__k_cfloat, float, double, double)
K_COMPLEX_CONVERT(__k_cfloat, float, long double, long_double)
K_COMPLEX_CONVERT(__k_cdouble, double, float, float)
K_COMPLEX_CONVERT(__k_cdouble, double, long double, long_double)
K_COMPLEX_CONVERT(__k_clong_double, long_double, float, float)
K_COMPLEX_CONVERT(__k_clong_double, long_double, double, double)

/* <complex.h>: these take the compiler's own complex types, so that the
   library also works built by the reference compiler (whose calling
   convention for complex values differs from that of the structures). */
double creal(double _Complex z) { return __real__ z; }
float crealf(float _Complex z) { return __real__ z; }
long double creall(long double _Complex z) { return __real__ z; }
double cimag(double _Complex z) { return __imag__ z; }
float cimagf(float _Complex z) { return __imag__ z; }
long double cimagl(long double _Complex z) { return __imag__ z; }
double _Complex conj(double _Complex z) { return __builtin_complex(__real__ z, -__imag__ z); }
float _Complex conjf(float _Complex z) { return __builtin_complex(__real__ z, -__imag__ z); }
long double _Complex conjl(long double _Complex z) { return __builtin_complex(__real__ z, -__imag__ z); }
double cabs(double _Complex z) { return hypot(__real__ z, __imag__ z); }
float cabsf(float _Complex z) { return (float)hypot(__real__ z, __imag__ z); }
long double cabsl(long double _Complex z) { return hypot(__real__ z, __imag__ z); }
double carg(double _Complex z) { return atan2(__imag__ z, __real__ z); }
float cargf(float _Complex z) { return (float)atan2(__imag__ z, __real__ z); }
long double cargl(long double _Complex z) { return atan2(__imag__ z, __real__ z); }

/* ---- elementary functions: the textbook formulas on the parts, with the
   principal branch cuts of C99 (along the real axis below -1 and above 1,
   or below 0 for the logarithm and square root, the sign of a zero
   imaginary part choosing the side); infinities and NaNs are whatever the
   formulas give, except in cproj. ---- */

#define K_CX(re, im) __builtin_complex((double)(re), (double)(im))

double _Complex cexp(double _Complex z) {
  double x = __real__ z, y = __imag__ z, m = exp(x);
  if (y == 0) return K_CX(m, y);
  return K_CX(m * cos(y), m * sin(y));
}

double _Complex clog(double _Complex z) {
  return K_CX(log(hypot(__real__ z, __imag__ z)), atan2(__imag__ z, __real__ z));
}

double _Complex csqrt(double _Complex z) {
  double x = __real__ z, y = __imag__ z, t;
  if (x == 0 && y == 0) return K_CX(0.0, y);
  t = sqrt((fabs(x) + hypot(x, y)) / 2);
  if (x >= 0) return K_CX(t, y / (2 * t));
  return K_CX(fabs(y) / (2 * t), copysign(t, y));
}

double _Complex cpow(double _Complex z, double _Complex w) {
  double _Complex l = clog(z);
  double a = __real__ l, b = __imag__ l, c = __real__ w, d = __imag__ w;
  return cexp(K_CX(a * c - b * d, a * d + b * c));
}

double _Complex csinh(double _Complex z) {
  double x = __real__ z, y = __imag__ z;
  if (y == 0) return K_CX(sinh(x), y);
  return K_CX(sinh(x) * cos(y), cosh(x) * sin(y));
}

double _Complex ccosh(double _Complex z) {
  double x = __real__ z, y = __imag__ z;
  if (y == 0) return K_CX(cosh(x), copysign(0, x) * y);
  return K_CX(cosh(x) * cos(y), sinh(x) * sin(y));
}

double _Complex ctanh(double _Complex z) {
  double x = __real__ z, y = __imag__ z, d;
  if (fabs(x) > 20) return K_CX(copysign(1, x), copysign(0, sin(2 * y)));
  d = cosh(2 * x) + cos(2 * y);
  return K_CX(sinh(2 * x) / d, sin(2 * y) / d);
}

/* f(z) = -i g(iz) for the circular functions of the hyperbolic ones. */
double _Complex csin(double _Complex z) {
  double _Complex h = csinh(K_CX(-__imag__ z, __real__ z));
  return K_CX(__imag__ h, -__real__ h);
}

double _Complex ccos(double _Complex z) { return ccosh(K_CX(-__imag__ z, __real__ z)); }

double _Complex ctan(double _Complex z) {
  double _Complex h = ctanh(K_CX(-__imag__ z, __real__ z));
  return K_CX(__imag__ h, -__real__ h);
}

/* asinh z = log(z + sqrt(z^2 + 1)), taken for Re z >= 0 and mirrored
   (asinh is odd), which keeps the sum away from cancellation. */
double _Complex casinh(double _Complex z) {
  double x = fabs(__real__ z), y = __imag__ z;
  double _Complex s = csqrt(K_CX((x - y) * (x + y) + 1, 2 * x * y));
  double _Complex r = clog(K_CX(x + __real__ s, y + __imag__ s));
  return K_CX(copysign(__real__ r, __real__ z), __imag__ r);
}

double _Complex casin(double _Complex z) {
  double _Complex h = casinh(K_CX(-__imag__ z, __real__ z));
  return K_CX(__imag__ h, -__real__ h);
}

/* acos z = pi/2 - asin z. */
double _Complex cacos(double _Complex z) {
  double _Complex a = casin(z);
  return K_CX(M_PI_2 - __real__ a, -__imag__ a);
}

/* acosh z = log(z + sqrt(z + 1) sqrt(z - 1)). */
double _Complex cacosh(double _Complex z) {
  double x = __real__ z, y = __imag__ z;
  double _Complex p = csqrt(K_CX(x + 1, y)), m = csqrt(K_CX(x - 1, y));
  double a = __real__ p, b = __imag__ p, c = __real__ m, d = __imag__ m;
  return clog(K_CX(x + a * c - b * d, y + a * d + b * c));
}

/* atanh z = (log(1 + z) - log(1 - z)) / 2. */
double _Complex catanh(double _Complex z) {
  double x = __real__ z, y = __imag__ z;
  double _Complex p = clog(K_CX(1 + x, y)), m = clog(K_CX(1 - x, -y));
  return K_CX((__real__ p - __real__ m) / 2, (__imag__ p - __imag__ m) / 2);
}

double _Complex catan(double _Complex z) {
  double _Complex h = catanh(K_CX(-__imag__ z, __real__ z));
  return K_CX(__imag__ h, -__real__ h);
}

/* Every infinity is one point of the Riemann sphere. */
double _Complex cproj(double _Complex z) {
  if (__k_isinf(__real__ z) || __k_isinf(__imag__ z)) return K_CX(__builtin_inf(), copysign(0, __imag__ z));
  return z;
}

#define K_CX_FORMS1(name)                                                                          \
  float _Complex name##f(float _Complex z) {                                                       \
    double _Complex r = name(__builtin_complex((double)__real__ z, (double)__imag__ z));           \
    return __builtin_complex((float)__real__ r, (float)__imag__ r);                                \
  }                                                                                                \
  long double _Complex name##l(long double _Complex z) {                                           \
    double _Complex r = name(__builtin_complex((double)__real__ z, (double)__imag__ z));           \
    return __builtin_complex((long double)__real__ r, (long double)__imag__ r);                    \
  }
K_CX_FORMS1(cexp) K_CX_FORMS1(clog) K_CX_FORMS1(csqrt) K_CX_FORMS1(csinh) K_CX_FORMS1(ccosh) K_CX_FORMS1(ctanh)
K_CX_FORMS1(csin) K_CX_FORMS1(ccos) K_CX_FORMS1(ctan) K_CX_FORMS1(casinh) K_CX_FORMS1(casin) K_CX_FORMS1(cacos)
K_CX_FORMS1(cacosh) K_CX_FORMS1(catanh) K_CX_FORMS1(catan) K_CX_FORMS1(cproj)

float _Complex cpowf(float _Complex z, float _Complex w) {
  double _Complex r = cpow(__builtin_complex((double)__real__ z, (double)__imag__ z),
                           __builtin_complex((double)__real__ w, (double)__imag__ w));
  return __builtin_complex((float)__real__ r, (float)__imag__ r);
}
long double _Complex cpowl(long double _Complex z, long double _Complex w) {
  double _Complex r = cpow(__builtin_complex((double)__real__ z, (double)__imag__ z),
                           __builtin_complex((double)__real__ w, (double)__imag__ w));
  return __builtin_complex((long double)__real__ r, (long double)__imag__ r);
}
