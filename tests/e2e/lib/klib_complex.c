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
