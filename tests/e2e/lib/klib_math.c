/* <math.h> of the end-to-end tests' C library, computed in C (no
   floating-point instruction beyond +, -, *, / and comparisons).

   The elementary functions (exp, log, pow, the trigonometric and hyperbolic
   functions and their inverses, cbrt, hypot) are evaluated in double-double
   arithmetic (about 106 bits) and rounded once, so that their results are
   the correctly rounded ones except in the rare cases where the exact value
   lies within 2^-100 of a rounding boundary.  The exact operations (sqrt,
   fmod, remainder, the rounding functions, frexp, ldexp, nextafter, ...)
   are exact.  erf, erfc, tgamma and lgamma have an error of a few units in
   the last place.  fma is exact when the sum of the exact product and the
   addend is; in general it may be off by one unit in the last place.
   Errors are reported in errno as the GNU C library does (EDOM, ERANGE).
   The float functions round the double result; long double is double. */
#include <errno.h>
#include <fenv.h>
#include <math.h>

/* Helpers have external linkage under a __k_ prefix (see klib.c). */

/* ---- bits of a double ------------------------------------------------ */

union __k_bits {
  double d;
  unsigned long long u;
};

unsigned long long __k_to_bits(double x) {
  union __k_bits b;
  b.d = x;
  return b.u;
}

double __k_from_bits(unsigned long long u) {
  union __k_bits b;
  b.u = u;
  return b.d;
}

int __k_exponent_bits(double x) { return (int)((__k_to_bits(x) >> 52) & 0x7ff); }

/* 2^n for -1022 <= n <= 1023. */
double __k_pow2(int n) { return __k_from_bits((unsigned long long)(n + 1023) << 52); }

double __k_inf(void) { return __k_from_bits(0x7ff0000000000000ULL); }
double __k_nan_value(void) { return __k_from_bits(0x7ff8000000000000ULL); }

int __k_isnan(double x) { return (__k_to_bits(x) & 0x7fffffffffffffffULL) > 0x7ff0000000000000ULL; }
/* As the GNU C library answers in GNU C: -1 for the negative infinity. */
int __k_isinf(double x) {
  if ((__k_to_bits(x) & 0x7fffffffffffffffULL) != 0x7ff0000000000000ULL) return 0;
  return x < 0 ? -1 : 1;
}
int __k_isfinite(double x) { return __k_exponent_bits(x) != 0x7ff; }
int __k_signbit(double x) { return (int)(__k_to_bits(x) >> 63); }

int __k_fpclassify(double x) {
  unsigned long long u = __k_to_bits(x) & 0x7fffffffffffffffULL;
  if (u == 0) return FP_ZERO;
  if (u < 0x0010000000000000ULL) return FP_SUBNORMAL;
  if (u < 0x7ff0000000000000ULL) return FP_NORMAL;
  return u == 0x7ff0000000000000ULL ? FP_INFINITE : FP_NAN;
}

int __k_fpclassifyf(float x) {
  union {
    float f;
    unsigned u;
  } b;
  unsigned u;
  b.f = x;
  u = b.u & 0x7fffffffu;
  if (u == 0) return FP_ZERO;
  if (u < 0x00800000u) return FP_SUBNORMAL;
  if (u < 0x7f800000u) return FP_NORMAL;
  return u == 0x7f800000u ? FP_INFINITE : FP_NAN;
}

/* The errors report themselves both ways math_errhandling promises: errno
   and the exception flags. */
double __k_domain_error(void) {
  errno = EDOM;
  feraiseexcept(FE_INVALID);
  return __k_nan_value();
}

/* A result too large (infinite VALUE) or too small (zero or subnormal). */
double __k_range_error(double value) {
  errno = ERANGE;
  feraiseexcept(__k_isinf(value) ? FE_OVERFLOW | FE_INEXACT : FE_UNDERFLOW | FE_INEXACT);
  return value;
}

/* An exact infinite result of finite arguments (log(0), atanh(1)). */
double __k_pole_error(double value) {
  errno = ERANGE;
  feraiseexcept(FE_DIVBYZERO);
  return value;
}

/* ---- sign, magnitude, classification ------------------------------------ */

double fabs(double x) { return __k_from_bits(__k_to_bits(x) & 0x7fffffffffffffffULL); }

double copysign(double x, double y) {
  return __k_from_bits((__k_to_bits(x) & 0x7fffffffffffffffULL) | (__k_to_bits(y) & 0x8000000000000000ULL));
}

double nan(const char *tag) {
  (void)tag;
  return __k_nan_value();
}

/* ---- scaling and decomposition --------------------------------------------- */

/* x * 2^n, rounded once (scaling in exact steps, as the last one alone may
   round into the subnormal range). */
double scalbn(double x, int n) {
  if (n > 1023) {
    x *= __k_pow2(1023);
    n -= 1023;
    if (n > 1023) {
      x *= __k_pow2(1023);
      n -= 1023;
      if (n > 1023) n = 1023;
    }
  } else if (n < -1022) {
    /* Stay normal while scaling: 2^-1022 * 2^53 keeps 53 bits. */
    x *= __k_pow2(-1022) * __k_pow2(53);
    n += 1022 - 53;
    if (n < -1022) {
      x *= __k_pow2(-1022) * __k_pow2(53);
      n += 1022 - 53;
      if (n < -1022) n = -1022;
    }
  }
  x *= __k_pow2(n);
  if (__k_isinf(x) || x == 0) errno = ERANGE;
  return x;
}

double scalbln(double x, long n) {
  if (n > 100000) n = 100000;
  if (n < -100000) n = -100000;
  if (x == 0 || !__k_isfinite(x)) return x;
  return scalbn(x, (int)n);
}

double ldexp(double x, int n) {
  if (x == 0 || !__k_isfinite(x)) return x;
  return scalbn(x, n);
}

double frexp(double x, int *e) {
  int b = __k_exponent_bits(x);
  *e = 0;
  if (x == 0 || b == 0x7ff) return x;
  if (b == 0) {
    x *= __k_pow2(64);
    b = __k_exponent_bits(x);
    *e = -64;
  }
  *e += b - 1022;
  return __k_from_bits((__k_to_bits(x) & 0x800fffffffffffffULL) | 0x3fe0000000000000ULL);
}

/* Zero, infinities and NaNs have no exponent: a domain error. */
int ilogb(double x) {
  int e;
  if (__k_isnan(x) || x == 0 || __k_isinf(x)) {
    __k_domain_error();
    return __k_isnan(x) ? FP_ILOGBNAN : x == 0 ? FP_ILOGB0 : 2147483647;
  }
  frexp(x, &e);
  return e - 1;
}

double logb(double x) {
  if (__k_isnan(x)) return x;
  /* A pole reported by its flag alone, as the GNU C library does. */
  if (x == 0) {
    feraiseexcept(FE_DIVBYZERO);
    return -__k_inf();
  }
  if (__k_isinf(x)) return __k_inf();
  return (double)ilogb(x);
}

double nextafter(double x, double y) {
  unsigned long long u;
  if (__k_isnan(x) || __k_isnan(y)) return x + y;
  if (x == y) return y;
  if (x == 0) {
    x = __k_from_bits(1);
    feraiseexcept(FE_UNDERFLOW | FE_INEXACT);
    return y < 0 ? -x : x;
  }
  u = __k_to_bits(x);
  if ((x < y) == (x > 0)) ++u;
  else --u;
  x = __k_from_bits(u);
  if (__k_isinf(x) || __k_exponent_bits(x) == 0) __k_range_error(x);
  return x;
}

double nexttoward(double x, long double y) { return nextafter(x, (double)y); }

/* ---- rounding to integers ---------------------------------------------------- */

double trunc(double x) {
  int e = __k_exponent_bits(x) - 1023;
  unsigned long long u = __k_to_bits(x);
  if (e >= 52) return x;
  if (e < 0) return __k_from_bits(u & 0x8000000000000000ULL);
  return __k_from_bits(u & ~(0x000fffffffffffffULL >> e));
}

double floor(double x) {
  double t = trunc(x);
  return t > x ? t - 1 : t;
}

double ceil(double x) {
  double t = trunc(x);
  return t < x ? t + 1 : t;
}

double round(double x) {
  double t = trunc(x);
  if (fabs(x - t) >= 0.5) t += x < 0 ? -1 : 1;
  return t;
}

/* In the current rounding mode: x plus 2^52 away from zero rounds to the
   integer the mode chooses, and taking 2^52 back is exact. A zero keeps
   x's sign. */
double rint(double x) {
  volatile double two52 = 4503599627370496.0, r;
  if (!(fabs(x) < two52)) return x;
  r = x > 0 ? (x + two52) - two52 : (x - two52) + two52;
  return r == 0 ? copysign(0, x) : r;
}

/* rint without raising the inexact flag. */
double nearbyint(double x) {
  fexcept_t inexact;
  double r;
  fegetexceptflag(&inexact, FE_INEXACT);
  r = rint(x);
  fesetexceptflag(&inexact, FE_INEXACT);
  return r;
}
long lrint(double x) { return (long)rint(x); }
long long llrint(double x) { return (long long)rint(x); }
long lround(double x) { return (long)round(x); }
long long llround(double x) { return (long long)round(x); }

double modf(double x, double *ip) {
  double t = trunc(x);
  *ip = t;
  if (__k_isinf(x)) return copysign(0, x);
  return copysign(x - t, x);
}

/* ---- remainders ------------------------------------------------------------------ */

/* Integer significand and exponent of a finite nonzero x: |x| = m * 2^e. */
unsigned long long __k_significand(double x, int *e) {
  unsigned long long u = __k_to_bits(x) & 0x7fffffffffffffffULL;
  int b = (int)(u >> 52);
  unsigned long long m = u & 0x000fffffffffffffULL;
  if (b == 0) {
    *e = -1074;
    return m;
  }
  *e = b - 1075;
  return m | 0x0010000000000000ULL;
}

/* |x| - q*|y| with q = trunc(|x|/|y|), exactly; *quo gets q's low bits. */
double __k_fmod_core(double x, double y, unsigned *quo) {
  int ex, ey;
  unsigned long long mx = __k_significand(x, &ex), my = __k_significand(y, &ey), q = 0;
  double r;
  /* Both significands with their bit 52 set: then mx < 2 my throughout. */
  while (mx < 0x0010000000000000ULL) {
    mx <<= 1;
    --ex;
  }
  while (my < 0x0010000000000000ULL) {
    my <<= 1;
    --ey;
  }
  if (ex < ey || (ex == ey && mx < my)) {
    *quo = 0;
    return fabs(x);
  }
  /* Long division one bit at a time, from the exponent of x down to y's. */
  while (ex > ey) {
    if (mx >= my) {
      mx -= my;
      q |= 1;
    }
    mx <<= 1;
    q <<= 1;
    --ex;
  }
  if (mx >= my) {
    mx -= my;
    q |= 1;
  }
  *quo = (unsigned)q;
  r = (double)mx;
  /* mx < 2^53 here: the conversion and the scaling are exact. */
  return ldexp(r, ey);
}

double fmod(double x, double y) {
  unsigned q;
  double r;
  if (__k_isnan(x) || __k_isnan(y)) return x + y;
  if (__k_isinf(x) || y == 0) return __k_domain_error();
  if (__k_isinf(y) || x == 0) return x;
  r = __k_fmod_core(x, y, &q);
  return copysign(r, x);
}

double remquo(double x, double y, int *quo) {
  unsigned q;
  double r, ay;
  int negative;
  *quo = 0;
  if (__k_isnan(x) || __k_isnan(y)) return x + y;
  if (__k_isinf(x) || y == 0) return __k_domain_error();
  if (__k_isinf(y)) return x;
  if (x == 0) return x;
  negative = __k_signbit(x) != __k_signbit(y);
  r = __k_fmod_core(x, y, &q);
  ay = fabs(y);
  /* To the nearest multiple, ties to the even quotient. */
  if (r > ay - r || (r == ay - r && (q & 1))) {
    r -= ay;
    ++q;
  }
  *quo = (int)(q & 0x7fffffff);
  if (negative) *quo = -*quo;
  return __k_signbit(x) ? -r : r;
}

double remainder(double x, double y) {
  int q;
  return remquo(x, y, &q);
}

double fdim(double x, double y) {
  double d;
  if (__k_isnan(x) || __k_isnan(y)) return x + y;
  d = x > y ? x - y : 0;
  if (__k_isinf(d) && !__k_isinf(x) && !__k_isinf(y)) errno = ERANGE;
  return d;
}

double fmax(double x, double y) {
  if (__k_isnan(x)) return y;
  if (__k_isnan(y)) return x;
  if (x == y) return __k_signbit(x) ? y : x;
  return x > y ? x : y;
}

double fmin(double x, double y) {
  if (__k_isnan(x)) return y;
  if (__k_isnan(y)) return x;
  if (x == y) return __k_signbit(x) ? x : y;
  return x < y ? x : y;
}

/* ---- square root (exact, by the digit-by-digit method) --------------------------- */

double sqrt(double x) {
  int e, i;
  unsigned long long m, root = 0, rem = 0, kept;
  if (__k_isnan(x) || x == 0) return x;
  if (x < 0) return __k_domain_error();
  if (__k_isinf(x)) return x;
  m = __k_significand(x, &e);
  /* x = m * 2^e with m of 53 bits and e even. */
  while (m < 0x0010000000000000ULL) {
    m <<= 1;
    --e;
  }
  if (e & 1) {
    m <<= 1;
    --e;
  }
  /* root = floor(sqrt(m * 2^54)): 54 bits, the 53 kept and the round bit;
     the remainder tells whether anything lies beyond. Two bits of
     m * 2^54 at a time, from the top. */
  for (i = 53; i >= 0; --i) {
    unsigned long long bit;
    int shift = 2 * i - 54;
    rem = (rem << 2) | (shift >= 0 ? (m >> shift) & 3 : 0);
    bit = (root << 2) | 1;
    root <<= 1;
    if (rem >= bit) {
      rem -= bit;
      root |= 1;
    }
  }
  kept = root >> 1;
  e = e / 2 - 26;
  /* To nearest, ties to even. */
  if ((root & 1) && (rem != 0 || (kept & 1))) {
    ++kept;
    if (kept == 0x0020000000000000ULL) {
      kept >>= 1;
      ++e;
    }
  }
  return ldexp((double)kept, e);
}

/* ---- double-double arithmetic -------------------------------------------------------- */

struct __k_dd {
  double h, l;
};

void __k_two_sum(double a, double b, struct __k_dd *r) {
  double s = a + b, bb = s - a;
  r->l = (a - (s - bb)) + (b - bb);
  r->h = s;
}

void __k_fast_two_sum(double a, double b, struct __k_dd *r) {
  double s = a + b;
  r->l = b - (s - a);
  r->h = s;
}

void __k_split(double a, double *hi, double *lo) {
  double t = 134217729.0 * a;
  *hi = t - (t - a);
  *lo = a - *hi;
}

void __k_two_prod(double a, double b, struct __k_dd *r) {
  double ah, al, bh, bl, p = a * b;
  __k_split(a, &ah, &al);
  __k_split(b, &bh, &bl);
  r->h = p;
  r->l = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

void __k_dd_set(struct __k_dd *r, double h, double l) {
  r->h = h;
  r->l = l;
}

void __k_dd_add(const struct __k_dd *a, const struct __k_dd *b, struct __k_dd *r) {
  struct __k_dd s, t;
  __k_two_sum(a->h, b->h, &s);
  __k_two_sum(a->l, b->l, &t);
  s.l += t.h;
  __k_fast_two_sum(s.h, s.l, &s);
  s.l += t.l;
  __k_fast_two_sum(s.h, s.l, r);
}

void __k_dd_add_d(const struct __k_dd *a, double b, struct __k_dd *r) {
  struct __k_dd s;
  __k_two_sum(a->h, b, &s);
  s.l += a->l;
  __k_fast_two_sum(s.h, s.l, r);
}

void __k_dd_neg(const struct __k_dd *a, struct __k_dd *r) {
  r->h = -a->h;
  r->l = -a->l;
}

void __k_dd_sub(const struct __k_dd *a, const struct __k_dd *b, struct __k_dd *r) {
  struct __k_dd n;
  __k_dd_neg(b, &n);
  __k_dd_add(a, &n, r);
}

void __k_dd_mul(const struct __k_dd *a, const struct __k_dd *b, struct __k_dd *r) {
  struct __k_dd p;
  __k_two_prod(a->h, b->h, &p);
  p.l += a->h * b->l + a->l * b->h;
  __k_fast_two_sum(p.h, p.l, r);
}

void __k_dd_mul_d(const struct __k_dd *a, double b, struct __k_dd *r) {
  struct __k_dd p;
  __k_two_prod(a->h, b, &p);
  p.l += a->l * b;
  __k_fast_two_sum(p.h, p.l, r);
}

void __k_dd_div(const struct __k_dd *a, const struct __k_dd *b, struct __k_dd *r) {
  struct __k_dd t, rem;
  double q1, q2, q3;
  q1 = a->h / b->h;
  __k_dd_mul_d(b, q1, &t);
  __k_dd_sub(a, &t, &rem);
  q2 = rem.h / b->h;
  __k_dd_mul_d(b, q2, &t);
  __k_dd_sub(&rem, &t, &rem);
  q3 = rem.h / b->h;
  __k_fast_two_sum(q1, q2, r);
  __k_dd_add_d(r, q3, r);
}

/* Scales by 2^n (exact while the result stays normal). */
void __k_dd_scale(const struct __k_dd *a, int n, struct __k_dd *r) {
  r->h = ldexp(a->h, n);
  r->l = ldexp(a->l, n);
}

void __k_dd_sqrt(const struct __k_dd *a, struct __k_dd *r) {
  struct __k_dd sq, rem;
  double s;
  if (a->h <= 0) {
    __k_dd_set(r, 0, 0);
    return;
  }
  s = sqrt(a->h);
  __k_two_prod(s, s, &sq);
  __k_dd_sub(a, &sq, &rem);
  __k_fast_two_sum(s, rem.h / (2 * s), r);
}

static const struct __k_dd k_ln2 = {0.6931471805599453, 2.3190468138462996e-17};
static const struct __k_dd k_inv_ln2 = {1.4426950408889634, 2.0355273740931033e-17};
static const struct __k_dd k_inv_ln10 = {0.4342944819032518, 1.098319650216765e-17};
static const struct __k_dd k_pi = {3.141592653589793, 1.2246467991473532e-16};
static const struct __k_dd k_pi_2 = {1.5707963267948966, 6.123233995736766e-17};

/* 1/n as a double-double. */
void __k_dd_recip(int n, struct __k_dd *r) {
  struct __k_dd one, d;
  __k_dd_set(&one, 1, 0);
  __k_dd_set(&d, (double)n, 0);
  __k_dd_div(&one, &d, r);
}

/* ---- logarithm and exponential in double-double ------------------------------------------ */

/* log(a) for a finite a > 0. */
void __k_dd_log(const struct __k_dd *a, struct __k_dd *r) {
  struct __k_dd m, f, two_f, s, z, t, c, k_part;
  int k, n;
  frexp(a->h, &k);
  /* m = a / 2^k in [1/2, 1); take it into [sqrt(1/2), sqrt(2)). */
  __k_dd_scale(a, -k, &m);
  if (m.h < 0.70710678118654752) {
    __k_dd_scale(&m, 1, &m);
    --k;
  }
  __k_dd_add_d(&m, -1, &f);
  __k_dd_add_d(&f, 2, &two_f);
  __k_dd_div(&f, &two_f, &s);
  /* log(m) = 2 atanh(s) = 2 (s + s^3/3 + s^5/5 + ...), |s| < 0.1716. */
  __k_dd_mul(&s, &s, &z);
  __k_dd_recip(45, &t);
  for (n = 21; n >= 0; --n) {
    __k_dd_mul(&t, &z, &t);
    __k_dd_recip(2 * n + 1, &c);
    __k_dd_add(&t, &c, &t);
  }
  __k_dd_mul(&t, &s, &t);
  __k_dd_scale(&t, 1, &t);
  __k_two_prod((double)k, k_ln2.h, &k_part);
  k_part.l += (double)k * k_ln2.l;
  __k_dd_add(&k_part, &t, r);
}

/* exp(a)-1 for |a| <= 1/2 (kept apart from 1 for precision). */
void __k_dd_expm1_small(const struct __k_dd *a, struct __k_dd *r) {
  struct __k_dd x, t, c, two_t;
  int n, i;
  /* exp(x) = (exp(x/256))^256: the series runs on a tiny argument. */
  __k_dd_scale(a, -8, &x);
  __k_dd_recip(11 * 10 * 9 * 8 * 7 * 6 * 5 * 4 * 3 * 2, &t);
  for (n = 10; n >= 1; --n) {
    int f = 1, j;
    for (j = 2; j <= n; ++j) f *= j;
    __k_dd_mul(&t, &x, &t);
    __k_dd_recip(f, &c);
    __k_dd_add(&t, &c, &t);
  }
  __k_dd_mul(&t, &x, &t); /* expm1(x) */
  /* expm1(2y) = expm1(y) (2 + expm1(y)). */
  for (i = 0; i < 8; ++i) {
    __k_dd_add_d(&t, 2, &two_t);
    __k_dd_mul(&t, &two_t, &t);
  }
  *r = t;
}

/* exp(a), scaled by 2^-*k: exp(a) = r * 2^k with r near 1. */
void __k_dd_exp_parts(const struct __k_dd *a, struct __k_dd *r, int *k) {
  struct __k_dd red, kl;
  double kk = floor(a->h * k_inv_ln2.h + 0.5);
  __k_two_prod(kk, k_ln2.h, &kl);
  kl.l += kk * k_ln2.l;
  __k_dd_sub(a, &kl, &red);
  __k_dd_expm1_small(&red, r);
  __k_dd_add_d(r, 1, r);
  *k = (int)kk;
}

/* The double nearest r * 2^k, the scaling rounding once. */
double __k_dd_to_double_scaled(const struct __k_dd *r, int k) {
  if (k > -1022 && k < 1024) {
    double h = r->h * __k_pow2(k > 1023 ? 1023 : k);
    return h + r->l * __k_pow2(k);
  }
  /* Near the ends of the range: add the parts before the one rounding. */
  return scalbn(r->h + r->l, k);
}

/* exp(a) as a double, with the range errors of exp. */
double __k_exp_dd(const struct __k_dd *a) {
  struct __k_dd r;
  int k;
  if (a->h > 709.8) return __k_range_error(__k_inf());
  if (a->h < -745.2) return __k_range_error(0);
  __k_dd_exp_parts(a, &r, &k);
  {
    double v = __k_dd_to_double_scaled(&r, k);
    if (__k_isinf(v) || v == 0) errno = ERANGE;
    return v;
  }
}

double exp(double x) {
  struct __k_dd a;
  if (__k_isnan(x)) return x;
  if (__k_isinf(x)) return x > 0 ? x : 0;
  __k_dd_set(&a, x, 0);
  return __k_exp_dd(&a);
}

double exp2(double x) {
  struct __k_dd a;
  if (__k_isnan(x)) return x;
  if (__k_isinf(x)) return x > 0 ? x : 0;
  if (x == trunc(x) && x > -1075 && x < 1024) return ldexp(1, (int)x);
  __k_dd_set(&a, x, 0);
  __k_dd_mul(&a, &k_ln2, &a);
  return __k_exp_dd(&a);
}

double expm1(double x) {
  struct __k_dd a, r;
  int k;
  if (__k_isnan(x)) return x;
  if (__k_isinf(x)) return x > 0 ? x : -1;
  if (x > 709.8) return __k_range_error(__k_inf());
  if (x < -40) return -1;
  __k_dd_set(&a, x, 0);
  if (fabs(x) <= 0.5) {
    __k_dd_expm1_small(&a, &r);
    return r.h;
  }
  __k_dd_exp_parts(&a, &r, &k);
  __k_dd_scale(&r, k, &r);
  __k_dd_add_d(&r, -1, &r);
  return r.h;
}

/* The logarithm family: a domain error below 0, a pole at 0. */
int __k_log_special(double x, double *result) {
  if (__k_isnan(x)) {
    *result = x;
    return 1;
  }
  if (x < 0) {
    *result = __k_domain_error();
    return 1;
  }
  if (x == 0) {
    *result = __k_pole_error(-__k_inf());
    return 1;
  }
  if (__k_isinf(x)) {
    *result = x;
    return 1;
  }
  return 0;
}

double log(double x) {
  struct __k_dd a, r;
  double special;
  if (__k_log_special(x, &special)) return special;
  __k_dd_set(&a, x, 0);
  __k_dd_log(&a, &r);
  return r.h;
}

double log2(double x) {
  struct __k_dd a, r;
  double special;
  int e;
  if (__k_log_special(x, &special)) return special;
  if (frexp(x, &e) == 0.5) return (double)(e - 1);
  __k_dd_set(&a, x, 0);
  __k_dd_log(&a, &r);
  __k_dd_mul(&r, &k_inv_ln2, &r);
  return r.h;
}

double log10(double x) {
  struct __k_dd a, r;
  double special;
  if (__k_log_special(x, &special)) return special;
  __k_dd_set(&a, x, 0);
  __k_dd_log(&a, &r);
  __k_dd_mul(&r, &k_inv_ln10, &r);
  return r.h;
}

double log1p(double x) {
  struct __k_dd a, r;
  if (__k_isnan(x)) return x;
  if (x < -1) return __k_domain_error();
  if (x == -1) return __k_pole_error(-__k_inf());
  if (__k_isinf(x)) return x;
  if (fabs(x) < 1e-300) return x;
  __k_two_sum(1, x, &a);
  __k_dd_log(&a, &r);
  return r.h;
}

/* Whether y is an integer, and an odd one. */
int __k_is_integer(double y) { return __k_isfinite(y) && y == trunc(y); }
int __k_is_odd_integer(double y) { return __k_is_integer(y) && fabs(y) < 9007199254740992.0 && fmod(y, 2) != 0; }

double pow(double x, double y) {
  struct __k_dd a, l;
  double ax = fabs(x), v;
  int negative = 0;
  if (y == 0 || x == 1) return 1;
  if (__k_isnan(x) || __k_isnan(y)) return x + y;
  if (__k_isinf(y)) {
    if (ax == 1) return 1;
    return (ax > 1) == (y > 0) ? __k_inf() : 0;
  }
  if (x == 0) {
    int odd = __k_is_odd_integer(y);
    if (y < 0) return __k_pole_error(odd ? copysign(__k_inf(), x) : __k_inf());
    return odd ? x : 0;
  }
  if (__k_isinf(x)) {
    int odd = __k_is_odd_integer(y);
    if (x > 0) return y > 0 ? x : 0;
    if (y > 0) return odd ? x : -x;
    return odd ? -0.0 : 0;
  }
  if (x < 0) {
    if (!__k_is_integer(y)) return __k_domain_error();
    negative = __k_is_odd_integer(y);
  }
  __k_dd_set(&a, ax, 0);
  __k_dd_log(&a, &l);
  __k_dd_mul_d(&l, y, &l);
  v = __k_exp_dd(&l);
  return negative ? -v : v;
}

double cbrt(double x) {
  struct __k_dd a, l, third;
  if (__k_isnan(x) || __k_isinf(x) || x == 0) return x;
  __k_dd_set(&a, fabs(x), 0);
  __k_dd_log(&a, &l);
  __k_dd_recip(3, &third);
  __k_dd_mul(&l, &third, &l);
  return copysign(__k_exp_dd(&l), x);
}

double hypot(double x, double y) {
  struct __k_dd s, t;
  double ax = fabs(x), ay = fabs(y), big;
  int e;
  if (__k_isinf(x) || __k_isinf(y)) return __k_inf();
  if (__k_isnan(x) || __k_isnan(y)) return x + y;
  big = ax > ay ? ax : ay;
  if (big == 0) return 0;
  /* Scale the larger near 1: no overflow or underflow in the squares. */
  frexp(big, &e);
  ax = ldexp(ax, -e);
  ay = ldexp(ay, -e);
  __k_two_prod(ax, ax, &s);
  __k_two_prod(ay, ay, &t);
  __k_dd_add(&s, &t, &s);
  __k_dd_sqrt(&s, &s);
  return __k_dd_to_double_scaled(&s, e);
}

/* ---- trigonometric functions ---------------------------------------------------------------------- */

/* The bits of 2/pi, 32 at a time. */
static const unsigned k_two_over_pi[48] = {
    0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561,
    0xb7246e3a, 0x424dd2e0, 0x06492eea, 0x09d1921c, 0xfe1deb1c, 0xb129a73e, 0xe88235f5, 0x2ebb4484,
    0xe99c7026, 0xb45f7e41, 0x3991d639, 0x835339f4, 0x9c845f8b, 0xbdf9283b, 0x1ff897ff, 0xde05980f,
    0xef2f118b, 0x5a0a6d1f, 0x6d367ecf, 0x27cb09b7, 0x4f463f66, 0x9e5fea2d, 0x7527bac7, 0xebe5f17b,
    0x3d0739f7, 0x8a5292ea, 0x6bfb5fb1, 0x1f8d5d08, 0x56033046, 0xfc7b6bab, 0xf0cfbc20, 0x9af4361d,
    0xa9e39161, 0x5ee61b08, 0x6599855f, 0x14a06840, 0x8dffd880, 0x4d732731, 0x06061556, 0xca73a8c9};

/* 32 bits of a little-endian limb array from bit position pos (pos may be
   negative: those bits are 0). */
unsigned __k_bits_at(const unsigned *limbs, int count, int pos) {
  unsigned long long v = 0;
  int i = pos >> 5, s = pos & 31;
  if (i >= 0 && i < count) v = limbs[i];
  if (i + 1 >= 0 && i + 1 < count) v |= (unsigned long long)limbs[i + 1] << 32;
  if (pos < 0 && i + 1 == 0) v = (unsigned long long)limbs[0] << 32;
  return (unsigned)(v >> s);
}

/* x = q * pi/2 + r with |r| <= pi/4, for a finite x >= pi/4: the quadrant
   (q mod 4) and r in double-double, from enough bits of 2/pi that the
   result holds 106 good bits whatever x is. */
int __k_reduce(double x, struct __k_dd *r) {
  enum { K = 8, LIMBS = K + 3 };
  unsigned b[K], p[LIMBS];
  unsigned long long m, carry;
  int e, i0, j, shift, point, q;
  struct __k_dd f;
  m = __k_significand(x, &e);
  /* Words whose products are multiples of 4 do not matter: skip them. */
  i0 = e >= 34 ? (e - 34) / 32 + 1 : 0;
  for (j = 0; j < K; ++j) b[j] = k_two_over_pi[i0 + K - 1 - j]; /* little-endian */
  for (j = 0; j < LIMBS; ++j) p[j] = 0;
  /* p = m * b, m in two halves. */
  for (j = 0; j < K; ++j) {
    unsigned long long lo = (m & 0xffffffffULL) * b[j], hi = (m >> 32) * b[j];
    int t = j;
    carry = lo;
    while (carry) {
      carry += p[t];
      p[t] = (unsigned)carry;
      carry >>= 32;
      ++t;
    }
    t = j + 1;
    carry = hi;
    while (carry) {
      carry += p[t];
      p[t] = (unsigned)carry;
      carry >>= 32;
      ++t;
    }
  }
  /* x * 2/pi = p * 2^shift. */
  shift = e - 32 * (i0 + 1) - 32 * (K - 1);
  point = -shift;
  q = (int)(__k_bits_at(p, LIMBS, point) & 3);
  /* The fraction, 192 bits below the point, summed from its low end. */
  __k_dd_set(&f, 0, 0);
  for (j = 5; j >= 0; --j) {
    __k_dd_add_d(&f, (double)__k_bits_at(p, LIMBS, point - 32 * (j + 1)), &f);
    __k_dd_scale(&f, -32, &f);
  }
  if (f.h >= 0.5) {
    __k_dd_add_d(&f, -1, &f);
    q = (q + 1) & 3;
  }
  __k_dd_mul(&f, &k_pi_2, r);
  return q;
}

/* sin and cos of |r| <= pi/4 by their series. */
void __k_dd_sin_cos(const struct __k_dd *r, struct __k_dd *s, struct __k_dd *c) {
  struct __k_dd z, ts, tc, k;
  int n;
  __k_dd_mul(r, r, &z);
  /* sin r = r (1 - z/3! + z^2/5! - ...), cos r = 1 - z/2! + z^2/4! - ... */
  __k_dd_set(&ts, 0, 0);
  __k_dd_set(&tc, 0, 0);
  for (n = 15; n >= 1; --n) {
    struct __k_dd one_s, one_c;
    /* ts = 1 - z/((2n)(2n+1)) ts ; tc = 1 - z/((2n-1)(2n)) tc */
    __k_dd_mul(&ts, &z, &ts);
    __k_dd_recip((2 * n) * (2 * n + 1), &k);
    __k_dd_mul(&ts, &k, &ts);
    __k_dd_set(&one_s, 1, 0);
    __k_dd_sub(&one_s, &ts, &ts);
    __k_dd_mul(&tc, &z, &tc);
    __k_dd_recip((2 * n - 1) * (2 * n), &k);
    __k_dd_mul(&tc, &k, &tc);
    __k_dd_set(&one_c, 1, 0);
    __k_dd_sub(&one_c, &tc, &tc);
  }
  __k_dd_mul(&ts, r, s);
  *c = tc;
}

/* sin and cos of any finite x, in double-double. */
void __k_dd_sincos_any(double x, struct __k_dd *s, struct __k_dd *c) {
  struct __k_dd r, ss, cc;
  int q = 0;
  if (fabs(x) <= 0.78539816339744830962) {
    __k_dd_set(&r, x, 0);
  } else {
    q = __k_reduce(fabs(x), &r);
    if (x < 0) {
      __k_dd_neg(&r, &r);
      q = (4 - q) & 3;
    }
  }
  __k_dd_sin_cos(&r, &ss, &cc);
  switch (q) {
    case 0: *s = ss; *c = cc; break;
    case 1: *s = cc; __k_dd_neg(&ss, c); break;
    case 2: __k_dd_neg(&ss, s); __k_dd_neg(&cc, c); break;
    default: __k_dd_neg(&cc, s); *c = ss; break;
  }
}

double sin(double x) {
  struct __k_dd s, c;
  if (__k_isnan(x)) return x;
  if (__k_isinf(x)) return __k_domain_error();
  if (fabs(x) < 1e-8) return x;
  __k_dd_sincos_any(x, &s, &c);
  return s.h;
}

double cos(double x) {
  struct __k_dd s, c;
  if (__k_isnan(x)) return x;
  if (__k_isinf(x)) return __k_domain_error();
  __k_dd_sincos_any(x, &s, &c);
  return c.h;
}

double tan(double x) {
  struct __k_dd s, c, t;
  if (__k_isnan(x)) return x;
  if (__k_isinf(x)) return __k_domain_error();
  if (fabs(x) < 1e-8) return x;
  __k_dd_sincos_any(x, &s, &c);
  __k_dd_div(&s, &c, &t);
  return t.h;
}

/* atan of a >= 0 in double-double. */
void __k_dd_atan(const struct __k_dd *a, struct __k_dd *r) {
  struct __k_dd x = *a, z, t, c, one;
  int invert = 0, halvings, n;
  __k_dd_set(&one, 1, 0);
  if (x.h > 1) {
    __k_dd_div(&one, &x, &x);
    invert = 1;
  }
  /* atan x = 2 atan(x / (1 + sqrt(1 + x^2))), twice: |x| <= tan(pi/16). */
  for (halvings = 0; halvings < 2; ++halvings) {
    struct __k_dd w;
    __k_dd_mul(&x, &x, &w);
    __k_dd_add_d(&w, 1, &w);
    __k_dd_sqrt(&w, &w);
    __k_dd_add_d(&w, 1, &w);
    __k_dd_div(&x, &w, &x);
  }
  __k_dd_mul(&x, &x, &z);
  __k_dd_set(&t, 0, 0);
  for (n = 24; n >= 0; --n) {
    __k_dd_mul(&t, &z, &t);
    __k_dd_neg(&t, &t);
    __k_dd_recip(2 * n + 1, &c);
    __k_dd_add(&t, &c, &t);
  }
  __k_dd_mul(&t, &x, &t);
  __k_dd_scale(&t, 2, &t);
  if (invert) __k_dd_sub(&k_pi_2, &t, &t);
  *r = t;
}

/* atan2 in double-double: y and x finite, not both 0. */
void __k_dd_atan2(const struct __k_dd *y, const struct __k_dd *x, struct __k_dd *r) {
  struct __k_dd ay = *y, ax = *x, q, t;
  if (ay.h < 0) __k_dd_neg(&ay, &ay);
  if (ax.h < 0) __k_dd_neg(&ax, &ax);
  if (ax.h == 0) {
    t = k_pi_2;
  } else {
    __k_dd_div(&ay, &ax, &q);
    __k_dd_atan(&q, &t);
  }
  if (x->h < 0) __k_dd_sub(&k_pi, &t, &t);
  if (y->h < 0) __k_dd_neg(&t, &t);
  *r = t;
}

double atan(double x) {
  struct __k_dd a, r;
  if (__k_isnan(x)) return x;
  if (__k_isinf(x)) return copysign(k_pi_2.h, x);
  if (fabs(x) < 1e-8) return x;
  __k_dd_set(&a, fabs(x), 0);
  __k_dd_atan(&a, &r);
  return copysign(r.h, x);
}

double atan2(double y, double x) {
  struct __k_dd a, b, r;
  if (__k_isnan(x) || __k_isnan(y)) return x + y;
  if (y == 0) {
    if (__k_signbit(x)) return copysign(k_pi.h, y);
    return y;
  }
  if (__k_isinf(x) || __k_isinf(y)) {
    double v;
    if (__k_isinf(x) && __k_isinf(y)) v = x > 0 ? k_pi_2.h / 2 : 3 * k_pi_2.h / 2;
    else if (__k_isinf(y)) v = k_pi_2.h;
    else v = x > 0 ? 0 : k_pi.h;
    return copysign(v, y);
  }
  /* Scale both by one power of two: the quotient keeps its value. */
  {
    int e;
    frexp(fabs(x) > fabs(y) ? x : y, &e);
    __k_dd_set(&a, ldexp(y, -e), 0);
    __k_dd_set(&b, ldexp(x, -e), 0);
  }
  __k_dd_atan2(&a, &b, &r);
  return r.h;
}

/* sqrt(1 - x^2) for |x| <= 1, from (1 - x)(1 + x). */
void __k_dd_cofactor(double x, struct __k_dd *r) {
  struct __k_dd a, b;
  __k_two_sum(1, -x, &a);
  __k_two_sum(1, x, &b);
  __k_dd_mul(&a, &b, r);
  __k_dd_sqrt(r, r);
}

double asin(double x) {
  struct __k_dd a, c, r;
  if (__k_isnan(x)) return x;
  if (fabs(x) > 1) return __k_domain_error();
  if (fabs(x) < 1e-8) return x;
  __k_dd_set(&a, x, 0);
  __k_dd_cofactor(x, &c);
  __k_dd_atan2(&a, &c, &r);
  return r.h;
}

double acos(double x) {
  struct __k_dd a, c, r;
  if (__k_isnan(x)) return x;
  if (fabs(x) > 1) return __k_domain_error();
  __k_dd_set(&a, x, 0);
  __k_dd_cofactor(x, &c);
  __k_dd_atan2(&c, &a, &r);
  return r.h;
}

/* ---- hyperbolic functions ------------------------------------------------------------------------- */

double sinh(double x) {
  struct __k_dd a, e, inv, one, r;
  int k;
  double ax = fabs(x);
  if (__k_isnan(x) || __k_isinf(x) || ax < 1e-8) return x;
  if (ax > 710.5) return __k_range_error(copysign(__k_inf(), x));
  __k_dd_set(&a, ax, 0);
  if (ax < 0.5) {
    /* (e - 1/e)/2 = (m + m/(1+m))/2 with m = expm1: no cancellation. */
    struct __k_dd m, d;
    __k_dd_expm1_small(&a, &m);
    __k_dd_add_d(&m, 1, &d);
    __k_dd_div(&m, &d, &d);
    __k_dd_add(&m, &d, &r);
    return copysign(r.h / 2, x);
  }
  __k_dd_exp_parts(&a, &e, &k);
  __k_dd_set(&one, 1, 0);
  __k_dd_div(&one, &e, &inv);
  __k_dd_scale(&inv, -2 * k, &inv);
  __k_dd_sub(&e, &inv, &r);
  {
    double v = __k_dd_to_double_scaled(&r, k - 1);
    if (__k_isinf(v)) errno = ERANGE;
    return copysign(v, x);
  }
}

double cosh(double x) {
  struct __k_dd a, e, inv, one, r;
  int k;
  double ax = fabs(x);
  if (__k_isnan(x)) return x;
  if (__k_isinf(x)) return ax;
  if (ax > 710.5) return __k_range_error(__k_inf());
  __k_dd_set(&a, ax, 0);
  __k_dd_exp_parts(&a, &e, &k);
  __k_dd_set(&one, 1, 0);
  __k_dd_div(&one, &e, &inv);
  __k_dd_scale(&inv, -2 * k, &inv);
  __k_dd_add(&e, &inv, &r);
  {
    double v = __k_dd_to_double_scaled(&r, k - 1);
    if (__k_isinf(v)) errno = ERANGE;
    return v;
  }
}

double tanh(double x) {
  struct __k_dd a, m, d, r;
  double ax = fabs(x);
  if (__k_isnan(x) || ax < 1e-8) return x;
  if (ax > 22) return copysign(1, x);
  /* tanh x = m / (m + 2) with m = expm1(2x). */
  __k_dd_set(&a, 2 * ax, 0);
  if (2 * ax <= 0.5) {
    __k_dd_expm1_small(&a, &m);
  } else {
    int k;
    __k_dd_exp_parts(&a, &m, &k);
    __k_dd_scale(&m, k, &m);
    __k_dd_add_d(&m, -1, &m);
  }
  __k_dd_add_d(&m, 2, &d);
  __k_dd_div(&m, &d, &r);
  return copysign(r.h, x);
}

double asinh(double x) {
  struct __k_dd a, s, r;
  double ax = fabs(x);
  int e = 0;
  if (__k_isnan(x) || __k_isinf(x) || ax < 1e-8) return x;
  /* log(|x| + sqrt(x^2 + 1)); large |x| are scaled: log(2|x|) + ... */
  if (ax > 1e150) {
    __k_dd_set(&a, ax, 0);
    __k_dd_log(&a, &r);
    __k_dd_add(&r, &k_ln2, &r);
    return copysign(r.h, x);
  }
  __k_two_prod(ax, ax, &s);
  __k_dd_add_d(&s, 1, &s);
  __k_dd_sqrt(&s, &s);
  __k_dd_add_d(&s, ax, &s);
  (void)e;
  __k_dd_log(&s, &r);
  return copysign(r.h, x);
}

double acosh(double x) {
  struct __k_dd a, s, r;
  if (__k_isnan(x)) return x;
  if (x < 1) return __k_domain_error();
  if (__k_isinf(x)) return x;
  if (x > 1e150) {
    __k_dd_set(&a, x, 0);
    __k_dd_log(&a, &r);
    __k_dd_add(&r, &k_ln2, &r);
    return r.h;
  }
  /* log(x + sqrt((x - 1)(x + 1))). */
  {
    struct __k_dd p, q;
    __k_two_sum(x, -1, &p);
    __k_two_sum(x, 1, &q);
    __k_dd_mul(&p, &q, &s);
  }
  __k_dd_sqrt(&s, &s);
  __k_dd_add_d(&s, x, &s);
  __k_dd_log(&s, &r);
  return r.h;
}

double atanh(double x) {
  struct __k_dd p, q, r;
  double ax = fabs(x);
  if (__k_isnan(x) || ax < 1e-8) return x;
  if (ax > 1) return __k_domain_error();
  if (ax == 1) return __k_pole_error(copysign(__k_inf(), x));
  __k_two_sum(1, ax, &p);
  __k_two_sum(1, -ax, &q);
  __k_dd_div(&p, &q, &r);
  __k_dd_log(&r, &r);
  return copysign(r.h / 2, x);
}

/* ---- error and gamma functions ------------------------------------------------------------------------- */

static const struct __k_dd k_two_over_sqrt_pi = {1.1283791670955126, 1.533545961316588e-17};
static const struct __k_dd k_inv_sqrt_pi = {0.5641895835477563, 7.66772980658294e-18};

/* erf(a) for 0 <= a < 3: 2/sqrt(pi) sum (-1)^n a^(2n+1) / (n! (2n+1)). */
void __k_dd_erf_series(double a, struct __k_dd *r) {
  struct __k_dd sum, term, z, t, c;
  int n;
  __k_two_prod(a, a, &z);
  __k_dd_set(&term, a, 0);
  sum = term;
  for (n = 1; n < 120; ++n) {
    __k_dd_mul(&term, &z, &term);
    __k_dd_recip(n, &c);
    __k_dd_mul(&term, &c, &term);
    __k_dd_neg(&term, &term);
    __k_dd_recip(2 * n + 1, &c);
    __k_dd_mul(&term, &c, &t);
    __k_dd_add(&sum, &t, &sum);
    if (fabs(t.h) < 1e-34 * fabs(sum.h)) break;
  }
  __k_dd_mul(&sum, &k_two_over_sqrt_pi, r);
}

/* erfc(a) for a >= 3 by its continued fraction
   exp(-a^2)/sqrt(pi) / (a + (1/2)/(a + 1/(a + (3/2)/(a + ...)))). */
double __k_erfc_large(double a) {
  struct __k_dd f, sq, e, t;
  int n, k;
  __k_dd_set(&f, a, 0);
  for (n = 120; n >= 1; --n) {
    struct __k_dd q;
    __k_dd_set(&q, n / 2.0, 0);
    __k_dd_div(&q, &f, &q);
    __k_dd_add_d(&q, a, &f);
  }
  __k_two_prod(-a, a, &sq);
  if (sq.h < -745.2) return __k_range_error(0);
  __k_dd_exp_parts(&sq, &e, &k);
  __k_dd_mul(&e, &k_inv_sqrt_pi, &t);
  __k_dd_div(&t, &f, &t);
  {
    double v = __k_dd_to_double_scaled(&t, k);
    if (v < 2.2250738585072014e-308) errno = ERANGE;
    return v;
  }
}

double erf(double x) {
  struct __k_dd r;
  double ax = fabs(x);
  if (__k_isnan(x)) return x;
  if (ax < 1e-300) return x * k_two_over_sqrt_pi.h;
  if (ax >= 6) return copysign(1, x);
  if (ax < 3) {
    __k_dd_erf_series(ax, &r);
    return copysign(r.h, x);
  }
  return copysign(1 - __k_erfc_large(ax), x);
}

double erfc(double x) {
  struct __k_dd r;
  double ax = fabs(x);
  if (__k_isnan(x)) return x;
  if (__k_isinf(x)) return x > 0 ? 0 : 2;
  if (ax < 3) {
    __k_dd_erf_series(ax, &r);
    if (x < 0) {
      __k_dd_add_d(&r, 1, &r);
    } else {
      __k_dd_neg(&r, &r);
      __k_dd_add_d(&r, 1, &r);
    }
    return r.h;
  }
  if (x < 0) return 2;
  return __k_erfc_large(ax);
}

/* The coefficients B_2k / (2k (2k - 1)) of Stirling's series. */
static const struct __k_dd k_stirling[16] = {
    {0.08333333333333333, 4.625929269271485e-18},     {-0.002777777777777778, 1.0601087908747154e-19},
    {0.0007936507936507937, 6.883823317368282e-22},   {-0.0005952380952380953, 5.36938218754726e-20},
    {0.0008417508417508417, 3.6870174889237694e-20},  {-0.0019175269175269176, 1.0675702776872475e-19},
    {0.00641025641025641, 2.2240044563805217e-19},    {-0.029550653594771242, 4.861760957508855e-19},
    {0.17964437236883057, -6.401600482710946e-19},    {-1.3924322169059011, 1.5837056989230303e-17},
    {13.402864044168393, -6.154114101993966e-16},     {-156.84828462600203, 9.391823141715389e-15},
    {2193.1033333333335, -1.3339255626002948e-13},    {-36108.77125372499, 5.897583353514365e-13},
    {691472.268851313, 2.5585296305158e-11},          {-15238221.539407415, -8.76774522490625e-10}};
static const struct __k_dd k_half_ln_2pi = {0.9189385332046728, -3.8782941580672414e-17};

/* log Gamma(x) for x > 0: Stirling's series from 20 on, below that after
   shifting the argument up (Gamma(x) = Gamma(x + n) / (x (x+1) ... )). */
void __k_dd_lgamma_positive(double x, struct __k_dd *r) {
  struct __k_dd z, lz, t, inv, inv2, sum, prod;
  int k;
  __k_dd_set(&z, x, 0);
  __k_dd_set(&prod, 1, 0);
  while (z.h < 20) {
    __k_dd_mul(&prod, &z, &prod);
    __k_dd_add_d(&z, 1, &z);
  }
  __k_dd_log(&z, &lz);
  /* (z - 1/2) log z - z + log(2 pi)/2 + sum c_k / z^(2k-1) */
  __k_dd_add_d(&z, -0.5, &t);
  __k_dd_mul(&t, &lz, &t);
  __k_dd_sub(&t, &z, &t);
  __k_dd_add(&t, &k_half_ln_2pi, &t);
  {
    struct __k_dd one;
    __k_dd_set(&one, 1, 0);
    __k_dd_div(&one, &z, &inv);
  }
  __k_dd_mul(&inv, &inv, &inv2);
  __k_dd_set(&sum, 0, 0);
  for (k = 15; k >= 0; --k) {
    __k_dd_mul(&sum, &inv2, &sum);
    __k_dd_add(&sum, &k_stirling[k], &sum);
  }
  __k_dd_mul(&sum, &inv, &sum);
  __k_dd_add(&t, &sum, &t);
  if (prod.h != 1 || prod.l != 0) {
    __k_dd_log(&prod, &prod);
    __k_dd_sub(&t, &prod, &t);
  }
  *r = t;
}

/* sin(pi x) in double-double, exact in its reduction. */
void __k_dd_sinpi(double x, struct __k_dd *r) {
  struct __k_dd a, s, c;
  double y = x - 2 * round(x / 2); /* exact: y in [-1, 1] */
  int negative = y < 0;
  if (negative) y = -y;
  if (y > 0.5) y = 1 - y; /* exact: sin(pi y) = sin(pi (1 - y)) */
  if (y <= 0.25) {
    __k_dd_set(&a, y, 0);
    __k_dd_mul(&a, &k_pi, &a);
    __k_dd_sin_cos(&a, &s, &c);
    *r = s;
  } else {
    __k_dd_set(&a, 0.5 - y, 0);
    __k_dd_mul(&a, &k_pi, &a);
    __k_dd_sin_cos(&a, &s, &c);
    *r = c;
  }
  if (negative) __k_dd_neg(r, r);
}

int signgam;

/* log |Gamma(x)| in double-double for finite x, not 0 or a negative
   integer; *sign gets the sign of Gamma(x). */
void __k_dd_lgamma(double x, struct __k_dd *r, int *sign) {
  *sign = 1;
  if (x >= 0.5) {
    __k_dd_lgamma_positive(x, r);
    return;
  }
  {
    /* Reflection: Gamma(x) Gamma(1-x) = pi / sin(pi x). */
    struct __k_dd s, l, q;
    __k_dd_sinpi(x, &s);
    if (s.h < 0) {
      *sign = -1;
      __k_dd_neg(&s, &s);
    }
    __k_dd_div(&k_pi, &s, &q);
    __k_dd_log(&q, &q);
    __k_dd_lgamma_positive(1 - x, &l); /* 1 - x is exact enough: x < 0.5 */
    __k_dd_sub(&q, &l, r);
  }
}

double tgamma(double x) {
  struct __k_dd l;
  int sign;
  double v;
  if (__k_isnan(x)) return x;
  if (x == 0) return __k_pole_error(copysign(__k_inf(), x));
  if (__k_isinf(x)) return x > 0 ? x : __k_domain_error();
  if (x < 0 && x == trunc(x)) return __k_domain_error();
  if (x > 171.7) return __k_range_error(__k_inf());
  if (x == trunc(x) && x <= 23) {
    /* Exact factorials. */
    double f = 1;
    int i;
    for (i = 2; i < (int)x; ++i) f *= i;
    return f;
  }
  if (x < -190) return __k_range_error(x - trunc(x) > -0.5 ? 0.0 : -0.0);
  __k_dd_lgamma(x, &l, &sign);
  v = __k_exp_dd(&l);
  return sign < 0 ? -v : v;
}

double lgamma(double x) {
  struct __k_dd l;
  if (__k_isnan(x)) return x;
  signgam = 1;
  if (__k_isinf(x)) return __k_inf();
  if (x <= 0 && x == trunc(x)) return __k_pole_error(__k_inf());
  if (x == 1 || x == 2) return 0;
  if (fabs(x) > 1e300) return __k_range_error(__k_inf());
  __k_dd_lgamma(x, &l, &signgam);
  return l.h;
}

/* ---- fused multiply-add ------------------------------------------------------------------------------------ */

double fma(double x, double y, double z) {
  struct __k_dd p, s;
  if (!__k_isfinite(x) || !__k_isfinite(y) || !__k_isfinite(z)) return x * y + z;
  if (x == 0 || y == 0) return x * y + z;
  __k_two_prod(x, y, &p);
  if (!__k_isfinite(p.h)) return p.h + z;
  __k_two_sum(p.h, z, &s);
  s.l += p.l;
  return s.h + s.l;
}

/* ---- float and long double forms --------------------------------------------------------------------------- */

/* The double result as a float: one out of float's range is a range error
   (the conversion has raised its flag). */
float __k_float_result(double r) {
  float f = (float)r;
  if ((__k_isinf(f) && !__k_isinf(r)) || (r != 0 && fabs(f) < 1.17549435e-38f && (double)f != r)) errno = ERANGE;
  return f;
}

#define __K_F1(name) \
  float name##f(float x) { return __k_float_result(name(x)); } \
  long double name##l(long double x) { return (long double)name((double)x); }
#define __K_F2(name) \
  float name##f(float x, float y) { return __k_float_result(name(x, y)); } \
  long double name##l(long double x, long double y) { return (long double)name((double)x, (double)y); }

__K_F1(fabs) __K_F1(floor) __K_F1(ceil) __K_F1(trunc) __K_F1(round) __K_F1(rint) __K_F1(nearbyint)
__K_F1(sqrt) __K_F1(cbrt) __K_F1(exp) __K_F1(exp2) __K_F1(expm1) __K_F1(log) __K_F1(log2) __K_F1(log10)
__K_F1(log1p) __K_F1(logb) __K_F1(sin) __K_F1(cos) __K_F1(tan) __K_F1(asin) __K_F1(acos) __K_F1(atan)
__K_F1(sinh) __K_F1(cosh) __K_F1(tanh) __K_F1(asinh) __K_F1(acosh) __K_F1(atanh) __K_F1(erf) __K_F1(erfc)
__K_F1(tgamma) __K_F1(lgamma)
__K_F2(fmod) __K_F2(remainder) __K_F2(pow) __K_F2(atan2) __K_F2(hypot) __K_F2(copysign) __K_F2(fdim)
__K_F2(fmax) __K_F2(fmin)

float nanf(const char *tag) { return (float)nan(tag); }
long double nanl(const char *tag) { return nan(tag); }
float fmaf(float x, float y, float z) { return __k_float_result(fma(x, y, z)); }
long double fmal(long double x, long double y, long double z) { return fma(x, y, z); }
float frexpf(float x, int *e) { return (float)frexp(x, e); }
long double frexpl(long double x, int *e) { return frexp(x, e); }
float ldexpf(float x, int n) { return __k_float_result(ldexp(x, n)); }
long double ldexpl(long double x, int n) { return ldexp(x, n); }
float scalbnf(float x, int n) { return __k_float_result(scalbn(x, n)); }
long double scalbnl(long double x, int n) { return scalbn(x, n); }
float scalblnf(float x, long n) { return __k_float_result(scalbln(x, n)); }
long double scalblnl(long double x, long n) { return scalbln(x, n); }
int ilogbf(float x) { return ilogb(x); }
int ilogbl(long double x) { return ilogb(x); }
float modff(float x, float *ip) {
  double i, f = modf(x, &i);
  *ip = (float)i;
  return (float)f;
}
long double modfl(long double x, long double *ip) {
  double i, f = modf(x, &i);
  *ip = i;
  return f;
}
float remquof(float x, float y, int *q) { return (float)remquo(x, y, q); }
long double remquol(long double x, long double y, int *q) { return remquo(x, y, q); }
long lrintf(float x) { return lrint(x); }
long lrintl(long double x) { return lrint(x); }
long long llrintf(float x) { return llrint(x); }
long long llrintl(long double x) { return llrint(x); }
long lroundf(float x) { return lround(x); }
long lroundl(long double x) { return lround(x); }
long long llroundf(float x) { return llround(x); }
long long llroundl(long double x) { return llround(x); }
float nexttowardf(float x, long double y) {
  /* One float step: the neighbour of x as a float, towards y. */
  union {
    float f;
    unsigned u;
  } b;
  if (__k_isnan(x) || __k_isnan((double)y)) return (float)(x + y);
  if ((long double)x == y) return (float)y;
  if (x == 0) {
    b.u = 1;
    return y < 0 ? -b.f : b.f;
  }
  b.f = x;
  if (((long double)x < y) == (x > 0)) ++b.u;
  else --b.u;
  return b.f;
}
long double nexttowardl(long double x, long double y) { return nextafter(x, y); }
/* A float step, not a double's (which would round back to x). */
float nextafterf(float x, float y) { return nexttowardf(x, y); }
long double nextafterl(long double x, long double y) { return nextafter(x, y); }
