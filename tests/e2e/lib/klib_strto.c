/* Number conversions of the test library: the strtol and strtod families as
   C99 describes them.  Integers saturate at their type's limits with errno
   ERANGE; an unknown base is EINVAL.  Floating conversions are correctly
   rounded (to nearest, ties to even) by exact big-integer arithmetic: the
   decimal or hexadecimal digits make an integer N, the exponent a power of
   ten or two, and the quotient of the two, scaled to the precision of the
   result type, is rounded on its remainder. */
#include <ctype.h>
#include <errno.h>
#include <fenv.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

/* The location of errno, as C library headers that make errno a macro
   (the cross compiler's own headers, read by C++ library programs) ask. */
int *__errno_location(void) { return &errno; }

/* ---- integers ---------------------------------------------------------- */

/* Reads an integer of BASE (0 or 2..36) at S: its magnitude, saturated at
   the largest unsigned long long (*OVERFLOW set then), its sign in
   *NEGATIVE; *END after the last digit used, or S when there is none. */
static unsigned long long parse_integer(const char *s, char **end, int base, int *negative, int *overflow) {
  const char *p = s;
  unsigned long long v = 0;
  int any = 0;
  *negative = 0;
  *overflow = 0;
  if (base < 0 || base == 1 || base > 36) {
    errno = EINVAL;
    if (end) *end = (char *)s;
    return 0;
  }
  while (isspace((unsigned char)*p)) p++;
  if (*p == '-' || *p == '+') *negative = *p++ == '-';
  if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && isxdigit((unsigned char)p[2])) {
    p += 2;
    base = 16;
  } else if (base == 0) {
    base = *p == '0' ? 8 : 10;
  }
  for (;; p++) {
    int d;
    if (isdigit((unsigned char)*p)) d = *p - '0';
    else if (isalpha((unsigned char)*p)) d = tolower((unsigned char)*p) - 'a' + 10;
    else break;
    if (d >= base) break;
    any = 1;
    if (v > (~0ULL - (unsigned)d) / (unsigned)base) *overflow = 1;
    else v = v * (unsigned)base + (unsigned)d;
  }
  if (end) *end = (char *)(any ? p : s);
  return *overflow ? ~0ULL : v;
}

/* A signed conversion whose most negative value is -(MAX + 1). */
static long long signed_result(unsigned long long v, int negative, int overflow, unsigned long long max) {
  if (!negative && (overflow || v > max)) {
    errno = ERANGE;
    return (long long)max;
  }
  if (negative && (overflow || v > max + 1)) {
    errno = ERANGE;
    return -(long long)max - 1;
  }
  return negative ? (long long)(0 - v) : (long long)v;
}

/* An unsigned conversion: a negative value is negated in the type. */
static unsigned long long unsigned_result(unsigned long long v, int negative, int overflow, unsigned long long max) {
  if (overflow || v > max) {
    errno = ERANGE;
    return max;
  }
  return negative ? (0 - v) & max : v;
}

long strtol(const char *s, char **end, int base) {
  int neg, over;
  unsigned long long v = parse_integer(s, end, base, &neg, &over);
  return (long)signed_result(v, neg, over, (unsigned long)-1 >> 1);
}

long long strtoll(const char *s, char **end, int base) {
  int neg, over;
  unsigned long long v = parse_integer(s, end, base, &neg, &over);
  return signed_result(v, neg, over, ~0ULL >> 1);
}

unsigned long strtoul(const char *s, char **end, int base) {
  int neg, over;
  unsigned long long v = parse_integer(s, end, base, &neg, &over);
  return (unsigned long)unsigned_result(v, neg, over, (unsigned long)-1);
}

unsigned long long strtoull(const char *s, char **end, int base) {
  int neg, over;
  unsigned long long v = parse_integer(s, end, base, &neg, &over);
  return unsigned_result(v, neg, over, ~0ULL);
}

/* ---- big integers -------------------------------------------------------- */

/* Little-endian 32-bit words.  The largest number made: 780 decimal digits
   (2592 bits) times 10^330 or over 10^1130 (3754 bits), shifted by up to
   the 1074 + 53 bits of a quotient's scale: under 5600 bits. */
enum { BIG_WORDS = 180 };
typedef struct {
  int n; /* words in use; the top one is not zero */
  unsigned w[BIG_WORDS];
} Big;

static void big_set(Big *b, unsigned v) {
  b->n = v != 0;
  b->w[0] = v;
}

/* B = B * M + A. */
static void big_mul_add(Big *b, unsigned m, unsigned a) {
  unsigned long long carry = a;
  int i;
  for (i = 0; i < b->n; i++) {
    carry += (unsigned long long)b->w[i] * m;
    b->w[i] = (unsigned)carry;
    carry >>= 32;
  }
  if (carry && b->n < BIG_WORDS) b->w[b->n++] = (unsigned)carry;
}

static void big_shift_left(Big *b, int bits) {
  int words = bits / 32, rest = bits % 32, i;
  if (b->n == 0 || bits == 0) return;
  if (b->n + words + 1 > BIG_WORDS) return; /* cannot happen within the limits above */
  b->w[b->n + words] = 0;
  for (i = b->n - 1; i >= 0; i--) {
    unsigned v = b->w[i];
    if (rest) b->w[i + words + 1] |= v >> (32 - rest);
    b->w[i + words] = v << rest;
  }
  for (i = 0; i < words; i++) b->w[i] = 0;
  b->n += words + 1;
  while (b->n > 0 && b->w[b->n - 1] == 0) b->n--;
}

static int big_bits(const Big *b) {
  int bits = 0;
  unsigned top;
  if (b->n == 0) return 0;
  for (top = b->w[b->n - 1]; top; top >>= 1) bits++;
  return (b->n - 1) * 32 + bits;
}

static int big_compare(const Big *a, const Big *b) {
  int i;
  if (a->n != b->n) return a->n < b->n ? -1 : 1;
  for (i = a->n - 1; i >= 0; i--)
    if (a->w[i] != b->w[i]) return a->w[i] < b->w[i] ? -1 : 1;
  return 0;
}

/* A = A - B, where A >= B. */
static void big_subtract(Big *a, const Big *b) {
  long long borrow = 0;
  int i;
  for (i = 0; i < a->n; i++) {
    long long d = (long long)a->w[i] - (i < b->n ? b->w[i] : 0) - borrow;
    borrow = d < 0;
    a->w[i] = (unsigned)(d + (borrow ? 0x100000000LL : 0));
  }
  while (a->n > 0 && a->w[a->n - 1] == 0) a->n--;
}

static void big_pow10(Big *b, int e) {
  big_set(b, 1);
  for (; e >= 9; e -= 9) big_mul_add(b, 1000000000u, 0);
  for (; e > 0; e--) big_mul_add(b, 10, 0);
}

/* ---- floating conversions ------------------------------------------------ */

/* The format of a result: bits of precision and the exponent of its
   smallest subnormal, and of its largest finite value's leading bit. */
typedef struct {
  int mant_bits, min_exp, max_exp;
} FloatFormat;

static const FloatFormat double_format = {53, -1074, 1023};
static const FloatFormat float_format = {24, -149, 127};

static double make_double(unsigned long long q, int b) {
  /* q * 2^b, exactly representable: q < 2^53 and b >= -1074. */
  union {
    double d;
    unsigned long long u;
  } r;
  if (q == 0) return 0.0;
  while (q < (1ULL << 52) && b > -1074) {
    q <<= 1;
    b--;
  }
  if (q < (1ULL << 52)) r.u = q; /* subnormal */
  else r.u = ((unsigned long long)(b + 52 + 1023) << 52) | (q & ((1ULL << 52) - 1));
  return r.d;
}

/* Whether an inexact magnitude rounds up in the current rounding mode
   (the value's sign NEGATIVE); to nearest it does above half, or at half
   when the last kept bit is odd. */
static int rounds_up(int above_half, int half, int inexact, int odd, int negative) {
  switch (fegetround()) {
    case FE_UPWARD: return inexact && !negative;
    case FE_DOWNWARD: return inexact && negative;
    case FE_TOWARDZERO: return 0;
    default: return above_half || (half && odd);
  }
}

/* A result beyond FORMAT's largest finite magnitude: infinity, or the
   largest one in a mode that rounds the magnitude down. */
static double overflow_value(const FloatFormat *format, int negative) {
  if (rounds_up(1, 0, 1, 0, negative)) return __builtin_huge_val();
  return make_double((1ULL << format->mant_bits) - 1, format->max_exp - format->mant_bits + 1);
}

/* A nonzero result below FORMAT's smallest magnitude: zero, or the
   smallest subnormal in a mode that rounds the magnitude up. */
static double underflow_value(const FloatFormat *format, int negative) {
  return rounds_up(0, 0, 1, 0, negative) ? make_double(1, format->min_exp) : 0.0;
}

/* N * 2^E2 / D rounded to FORMAT in the current rounding mode (the
   value's sign NEGATIVE); *RANGE set when the result overflows or is tiny
   and inexact.  N and D are clobbered. */
static double round_quotient(Big *n, Big *d, int e2, const FloatFormat *format, int *range, int negative) {
  int b, shift, i;
  unsigned long long q = 0;
  Big dd;
  int c, round_up, inexact;
  /* The result's scale: q = N * 2^(E2 - B) / D with 2^(p-1) <= q < 2^(p+1). */
  b = big_bits(n) - big_bits(d) + e2 - format->mant_bits;
  if (b + format->mant_bits - 1 > format->max_exp + 1) { /* at least twice the largest */
    *range = 1;
    return overflow_value(format, negative);
  }
  if (b + format->mant_bits + 1 <= format->min_exp - 2) { /* under a quarter of the smallest */
    *range = 1;
    return underflow_value(format, negative);
  }
  if (b < format->min_exp) b = format->min_exp;
  shift = e2 - b;
  if (shift >= 0) big_shift_left(n, shift);
  else big_shift_left(d, -shift);
  /* Long division for the (at most p + 1) quotient bits. */
  dd = *d;
  big_shift_left(&dd, format->mant_bits + 1);
  for (i = format->mant_bits + 1; i >= 0; i--) {
    if (big_compare(n, &dd) >= 0) {
      big_subtract(n, &dd);
      q |= 1ULL << i;
    }
    if (i > 0) { /* dd = d << (i - 1) */
      dd = *d;
      big_shift_left(&dd, i - 1);
    }
  }
  if (q >= (1ULL << format->mant_bits)) {
    int half = (int)(q & 1);
    inexact = half || n->n != 0;
    round_up = rounds_up(half && n->n != 0, half && n->n == 0, inexact, (int)(q >> 1 & 1), negative);
    q >>= 1;
    b++;
  } else {
    Big twice = *n;
    big_shift_left(&twice, 1);
    c = big_compare(&twice, d);
    inexact = n->n != 0;
    round_up = rounds_up(c > 0, c == 0 && inexact, inexact, (int)(q & 1), negative);
  }
  /* Tiny before rounding, as the C library tells underflow. */
  if (inexact && q < (1ULL << (format->mant_bits - 1))) *range = 1;
  if (round_up && ++q == (1ULL << format->mant_bits)) {
    q >>= 1;
    b++;
  }
  if (b + format->mant_bits - 1 > format->max_exp) {
    *range = 1;
    return overflow_value(format, negative);
  }
  return make_double(q, b);
}

static int match_word(const char *p, const char *word) {
  int i;
  for (i = 0; word[i]; i++)
    if (tolower((unsigned char)p[i]) != word[i]) return 0;
  return i;
}

/* Decimal digits kept exactly; beyond them only whether any is nonzero
   counts (a correctly rounded double never needs more than 768). */
enum { KEPT_DIGITS = 780, EXPONENT_LIMIT = 100000 };

static double parse_floating(const char *s, char **end, const FloatFormat *format) {
  const char *p = s, *digits_end;
  int negative = 0, hex = 0, any = 0, kept = 0, sticky = 0, exp = 0, range = 0;
  static Big n, d;
  double v;
  while (isspace((unsigned char)*p)) p++;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  if (match_word(p, "inf")) {
    p += match_word(p, "infinity") ? 8 : 3;
    if (end) *end = (char *)p;
    return negative ? -__builtin_huge_val() : __builtin_huge_val();
  }
  if (match_word(p, "nan")) {
    /* A quiet NaN; "nan(N)" puts the number N in its payload bits. */
    const char *q = p + 3;
    unsigned long long payload = 0;
    union {
      double d;
      unsigned long long u;
    } r;
    p = q;
    if (*q == '(') {
      const char *chars = q + 1;
      for (q++; isalnum((unsigned char)*q) || *q == '_'; q++) {
      }
      if (*q == ')') {
        char *after;
        int saved = errno;
        payload = strtoull(chars, &after, 0);
        errno = saved;
        if (after != q) payload = 0;
        p = q + 1;
      }
    }
    if (end) *end = (char *)p;
    /* A float's payload sits in the high bits of the double it is made from. */
    if (format->mant_bits == 24) payload = (payload & ((1ULL << 22) - 1)) << 29;
    r.u = (negative ? 1ULL << 63 : 0) | 0x7ff8000000000000ULL | (payload & ((1ULL << 51) - 1));
    return r.d;
  }
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
      (isxdigit((unsigned char)p[2]) || (p[2] == '.' && isxdigit((unsigned char)p[3])))) {
    hex = 1;
    p += 2;
  }
  big_set(&n, 0);
  {
    int seen_point = 0;
    for (;; p++) {
      int digit;
      if (*p == '.' && !seen_point) {
        seen_point = 1;
        continue;
      }
      if (isdigit((unsigned char)*p)) digit = *p - '0';
      else if (hex && isxdigit((unsigned char)*p)) digit = tolower((unsigned char)*p) - 'a' + 10;
      else break;
      any = 1;
      if (digit == 0 && n.n == 0) { /* leading zeros only move the point */
        if (seen_point) exp -= hex ? 4 : 1;
        continue;
      }
      if (kept < (hex ? 32 : KEPT_DIGITS)) {
        big_mul_add(&n, hex ? 16 : 10, (unsigned)digit);
        kept++;
        if (seen_point) exp -= hex ? 4 : 1;
      } else {
        sticky |= digit != 0;
        if (!seen_point) exp += hex ? 4 : 1;
      }
    }
  }
  if (!any) {
    if (end) *end = (char *)s;
    return 0.0;
  }
  digits_end = p;
  if (*p == (hex ? 'p' : 'e') || *p == (hex ? 'P' : 'E')) {
    const char *q = p + 1;
    int eneg = 0, e = 0;
    if (*q == '-' || *q == '+') eneg = *q++ == '-';
    if (isdigit((unsigned char)*q)) {
      for (; isdigit((unsigned char)*q); q++)
        if (e < EXPONENT_LIMIT) e = e * 10 + (*q - '0');
      exp += eneg ? -e : e;
      digits_end = q;
    }
  }
  if (end) *end = (char *)digits_end;
  if (sticky) { /* a dropped nonzero digit: one more, nonzero, digit */
    big_mul_add(&n, hex ? 16 : 10, 1);
    exp -= hex ? 4 : 1;
  }
  if (n.n == 0) return negative ? -0.0 : 0.0;
  if (hex) {
    big_set(&d, 1);
    v = round_quotient(&n, &d, exp, format, &range, negative);
  } else if (exp + kept > 400) { /* beyond every format's largest value */
    v = overflow_value(format, negative);
    range = 1;
  } else if (exp + kept < -400) {
    v = underflow_value(format, negative);
    range = 1;
  } else if (exp >= 0) {
    int e = exp;
    for (; e >= 9; e -= 9) big_mul_add(&n, 1000000000u, 0);
    for (; e > 0; e--) big_mul_add(&n, 10, 0);
    big_set(&d, 1);
    v = round_quotient(&n, &d, 0, format, &range, negative);
  } else {
    big_pow10(&d, -exp);
    v = round_quotient(&n, &d, 0, format, &range, negative);
  }
  if (range) errno = ERANGE;
  return negative ? -v : v;
}

double strtod(const char *s, char **end) { return parse_floating(s, end, &double_format); }

float strtof(const char *s, char **end) {
  /* Rounded once, to float's precision and range: the double holds it exactly. */
  return (float)parse_floating(s, end, &float_format);
}

long double strtold(const char *s, char **end) { return parse_floating(s, end, &double_format); }

double atof(const char *s) { return strtod(s, 0); }

/* ---- <inttypes.h>: the greatest width is long long ---------------------- */

#include <inttypes.h>

intmax_t imaxabs(intmax_t x) { return x < 0 ? -x : x; }

imaxdiv_t imaxdiv(intmax_t n, intmax_t d) {
  imaxdiv_t r;
  r.quot = n / d;
  r.rem = n % d;
  return r;
}

intmax_t strtoimax(const char *s, char **end, int base) { return strtoll(s, end, base); }

uintmax_t strtoumax(const char *s, char **end, int base) { return strtoull(s, end, base); }
