/* The formatted output of the end-to-end tests' C library (printf
   family), compiled by korvoyorcf itself.  Kept apart from klib.c so that
   programs which print without it run while the compiler cannot build
   variadic routines.  Its output matches the GNU C library's for the
   conversions it offers. */
/* Helpers have external linkage under a __k_ prefix: a static routine
   called by one declared earlier ends the compiler with a crash today
   (corpus/bug_saved_static.c). */
#include <ctype.h>
#include <errno.h>
#include <fenv.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "klib_stream.h"

/* ---- formatted output ------------------------------------------------- */

/* A sink: a stream, or a buffer of bytes or of wide characters (wbuf) with
   its capacity (characters past it are counted, not stored). */
struct sink {
  FILE *f;
  char *buf;
  wchar_t *wbuf;
  size_t cap;
  size_t count;
  int to_bytes; /* wide output to a stream of bytes: ASCII only ("C" locale) */
  int failed;   /* a write to the stream failed: the call answers -1 */
};

void __k_out_char(struct sink *s, int c) {
  /* A wide stream of the "C" locale writes '?' for a character that has
     no byte, as the GNU C library does. */
  if (s->to_bytes && c >= 0x80) c = '?';
  if (s->f) {
    if (__k_putc(c, s->f) == EOF) s->failed = 1;
  }
  else if (s->count + 1 < s->cap) {
    if (s->wbuf) s->wbuf[s->count] = (wchar_t)c;
    else s->buf[s->count] = (char)c;
  }
  s->count++;
}

void __k_out_repeat(struct sink *s, int c, int n) {
  while (n-- > 0) __k_out_char(s, c);
}

struct spec {
  int left, plus, space, alt, zero;
  int width, prec;  /* prec -1: none */
  int conv;
};

/* Writes a field: sign/prefix, zero or blank padding, digits. */
void __k_out_field(struct sink *s, const struct spec *sp, const char *prefix, const char *body, int body_len,
                      int zeros) {
  int plen = (int)strlen(prefix);
  int total = plen + zeros + body_len;
  int pad = sp->width > total ? sp->width - total : 0;
  int i;
  if (!sp->left && !sp->zero) __k_out_repeat(s, ' ', pad);
  for (i = 0; i < plen; ++i) __k_out_char(s, prefix[i]);
  if (!sp->left && sp->zero) __k_out_repeat(s, '0', pad);
  __k_out_repeat(s, '0', zeros);
  for (i = 0; i < body_len; ++i) __k_out_char(s, body[i]);
  if (sp->left) __k_out_repeat(s, ' ', pad);
}

void __k_out_integer(struct sink *s, struct spec *sp, unsigned long long v, int negative) {
  char digits[72];
  char prefix[4];
  int n = 0, base = 10, zeros = 0, p = 0;
  const char *set = "0123456789abcdef";
  if (sp->conv == 'x' || sp->conv == 'p') base = 16;
  else if (sp->conv == 'X') base = 16, set = "0123456789ABCDEF";
  else if (sp->conv == 'o') base = 8;
  while (v) {
    digits[sizeof digits - 1 - n++] = set[v % base];
    v /= base;
  }
  if (negative) prefix[p++] = '-';
  else if (sp->plus && (sp->conv == 'd' || sp->conv == 'i')) prefix[p++] = '+';
  else if (sp->space && (sp->conv == 'd' || sp->conv == 'i')) prefix[p++] = ' ';
  if ((sp->alt && base == 16 && n > 0) || sp->conv == 'p') {
    prefix[p++] = '0';
    prefix[p++] = sp->conv == 'X' ? 'X' : 'x';
  }
  prefix[p] = 0;
  if (sp->prec >= 0) {
    sp->zero = 0;
    if (sp->prec > n) zeros = sp->prec - n;
  } else if (n == 0) {
    zeros = 1;
  }
  if (sp->alt && base == 8 && zeros == 0 && (n == 0 || digits[sizeof digits - n] != '0')) zeros = 1;
  __k_out_field(s, sp, prefix, digits + sizeof digits - n, n, zeros);
}

/* Exact decimal digits of a finite double: big integer N (base 1e9 limbs,
   least significant first) with the value N * 10^-k. */
#define LIMBS 130
struct big {
  unsigned int limb[LIMBS];
  int n;
};

void __k_big_mul(struct big *b, unsigned int factor) {
  unsigned long long carry = 0;
  int i;
  for (i = 0; i < b->n; ++i) {
    unsigned long long t = (unsigned long long)b->limb[i] * factor + carry;
    b->limb[i] = (unsigned int)(t % 1000000000u);
    carry = t / 1000000000u;
  }
  while (carry && b->n < LIMBS) {
    b->limb[b->n++] = (unsigned int)(carry % 1000000000u);
    carry /= 1000000000u;
  }
}

/* Decimal digits of v (> 0) into digits (most significant first, no leading
   zeros); answers the count and sets *point: value = 0.digits * 10^point. */
int __k_exact_digits(double v, char *digits, int *point) {
  union {
    double d;
    unsigned long long u;
  } bits;
  unsigned long long mant;
  int exp2, k = 0, n = 0, i;
  struct big b;
  bits.d = v;
  mant = bits.u & 0xfffffffffffffULL;
  exp2 = (int)((bits.u >> 52) & 0x7ff);
  if (exp2) mant |= 1ULL << 52;
  else exp2 = 1;
  exp2 -= 1075;
  b.n = 0;
  while (mant) {
    b.limb[b.n++] = (unsigned int)(mant % 1000000000u);
    mant /= 1000000000u;
  }
  if (exp2 >= 0) {
    while (exp2 >= 29) __k_big_mul(&b, 1u << 29), exp2 -= 29;
    if (exp2) __k_big_mul(&b, 1u << exp2);
  } else {
    k = -exp2;
    for (i = k; i >= 13; i -= 13) __k_big_mul(&b, 1220703125u);
    while (i-- > 0) __k_big_mul(&b, 5);
  }
  for (i = b.n - 1; i >= 0; --i) {
    unsigned int limb = b.limb[i];
    char tmp[9];
    int j;
    for (j = 8; j >= 0; --j) tmp[j] = (char)('0' + limb % 10), limb /= 10;
    for (j = 0; j < 9; ++j)
      if (n > 0 || tmp[j] != '0') digits[n++] = tmp[j];
  }
  *point = n - k;
  return n;
}

/* Whether a value whose digits past the kept ones are DROPPED rounds
   away from zero in the current rounding mode: above half, half (ties to
   even: ODD) or any nonzero drop, by the value's sign. */
int __k_rounds_away(int above_half, int half, int nonzero, int odd, int negative) {
  switch (fegetround()) {
    case FE_UPWARD: return nonzero && !negative;
    case FE_DOWNWARD: return nonzero && negative;
    case FE_TOWARDZERO: return 0;
    default: return above_half || (half && odd);
  }
}

/* Rounds the digit string to `keep` digits in the current rounding mode
   (to nearest: half to even on exact ties); answers 1 when the rounding
   carried into a new leading digit. */
int __k_round_digits(char *d, int n, int keep, int negative) {
  int up, i, rest = 0;
  if (keep >= n) return 0;
  if (keep < 0) return 0;
  for (i = keep + 1; i < n; ++i)
    if (d[i] != '0') rest = 1;
  up = __k_rounds_away(d[keep] > '5' || (d[keep] == '5' && rest), d[keep] == '5' && !rest,
                       d[keep] != '0' || rest, keep > 0 && ((d[keep - 1] - '0') & 1), negative);
  for (i = keep; i < n; ++i) d[i] = '0';
  if (!up) return 0;
  for (i = keep - 1; i >= 0; --i) {
    if (d[i] != '9') {
      d[i]++;
      return 0;
    }
    d[i] = '0';
  }
  /* all nines: becomes 1 followed by zeros */
  memmove(d + 1, d, (size_t)n);
  d[0] = '1';
  return 1;
}

/* %a: the binary value in hexadecimal, 1.hhh...p+e (0.hhh...p-1022 when
   subnormal), rounded to the precision half to even; the leading digit
   may round up to 2, as in the GNU C library. SIGN is '-', '+', ' ' or 0. */
void __k_out_hexfloat(struct sink *s, struct spec *sp, unsigned long long bits, char sign, int upper) {
  const char *set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  unsigned long long mant = bits & 0xfffffffffffffULL;
  int biased = (int)((bits >> 52) & 0x7ff), lead = biased != 0, e, ndigits = 13, len = 0, i;
  char prefix[4], body[40];
  e = biased ? biased - 1023 : mant ? -1022 : 0;
  if (sp->prec < 0) {
    while (ndigits > 0 && (mant & 15) == 0) mant >>= 4, ndigits--;
  } else if (sp->prec < 13) {
    int shift = (13 - sp->prec) * 4;
    unsigned long long rest = mant & ((1ULL << shift) - 1), half = 1ULL << (shift - 1);
    mant >>= shift;
    ndigits = sp->prec;
    if (__k_rounds_away(rest > half, rest == half, rest != 0, (int)((ndigits ? mant : (unsigned long long)lead) & 1),
                        sign == '-')) {
      mant++;
      if (ndigits < 16 && mant >> (ndigits * 4)) {
        mant &= (1ULL << (ndigits * 4)) - 1;
        lead++;
      }
    }
  }
  i = 0;
  if (sign) prefix[i++] = sign;
  prefix[i++] = '0';
  prefix[i++] = upper ? 'X' : 'x';
  prefix[i] = 0;
  body[len++] = set[lead];
  if (ndigits > 0 || sp->prec > 0 || sp->alt) body[len++] = '.';
  for (i = ndigits - 1; i >= 0; --i) body[len++] = set[(mant >> (i * 4)) & 15];
  {
    /* The precision's zeros past the digits go between them and the
       exponent (any number of them). */
    int zeros = sp->prec > ndigits ? sp->prec - ndigits : 0, head = len, plen = (int)strlen(prefix), pad;
    char digits[8];
    int n = 0;
    body[len++] = upper ? 'P' : 'p';
    body[len++] = e < 0 ? '-' : '+';
    if (e < 0) e = -e;
    do digits[n++] = (char)('0' + e % 10), e /= 10;
    while (e);
    while (n) body[len++] = digits[--n];
    pad = sp->width - plen - len - zeros;
    if (!sp->left && !sp->zero) __k_out_repeat(s, ' ', pad);
    for (i = 0; i < plen; ++i) __k_out_char(s, prefix[i]);
    if (!sp->left && sp->zero) __k_out_repeat(s, '0', pad);
    for (i = 0; i < head; ++i) __k_out_char(s, body[i]);
    __k_out_repeat(s, '0', zeros);
    for (i = head; i < len; ++i) __k_out_char(s, body[i]);
    if (sp->left) __k_out_repeat(s, ' ', pad);
  }
}

/* The conversion's text is built in fbuf, or on the heap when its
   precision makes it longer (any precision is valid). */
static char fbuf[1600];
static char digit_buf[1200];

/* Answers 0, or -1 (errno ENOMEM) when the text found no room. */
int __k_out_float(struct sink *s, struct spec *sp, double v) {
  char prefix[2] = {0, 0};
  char *text = fbuf;
  int negative, n, point, prec, len = 0, i, conv = sp->conv, upper = 0;
  union {
    double d;
    unsigned long long u;
  } bits;
  bits.d = v;
  negative = (int)(bits.u >> 63);
  if (conv == 'E' || conv == 'G' || conv == 'F' || conv == 'A') upper = 1, conv += 'a' - 'A';
  if (negative) prefix[0] = '-';
  else if (sp->plus) prefix[0] = '+';
  else if (sp->space) prefix[0] = ' ';
  if (((bits.u >> 52) & 0x7ff) == 0x7ff) {
    const char *t = (bits.u & 0xfffffffffffffULL) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
    sp->zero = 0;
    __k_out_field(s, sp, prefix, t, 3, 0);
    return 0;
  }
  if (conv == 'a') {
    __k_out_hexfloat(s, sp, bits.u, prefix[0], upper);
    return 0;
  }
  if (negative) v = -v;
  prec = sp->prec < 0 ? 6 : sp->prec;
  if (v == 0) {
    n = 1;
    digit_buf[0] = '0';
    point = 1;
  } else {
    n = __k_exact_digits(v, digit_buf, &point);
  }
  if (conv == 'g') {
    int p = prec == 0 ? 1 : prec, x;
    char save[1200];
    int sn = n, spoint = point;
    memcpy(save, digit_buf, (size_t)n);
    if (v != 0 && __k_round_digits(digit_buf, n, p, negative)) point++, n++;
    x = v == 0 ? 0 : point - 1;
    memcpy(digit_buf, save, (size_t)sn);
    n = sn;
    point = spoint;
    if (p > x && x >= -4) {
      conv = 'f';
      prec = p - 1 - x;
    } else {
      conv = 'e';
      prec = p - 1;
    }
    if (!sp->alt) {
      /* trailing zeros go: round first, then trim below */
      sp->conv = -conv;
    }
  }
  /* The longest text: 310 digits before the point (%f of the largest
     double), the point, the precision's digits, an exponent. */
  if ((size_t)prec + 320 > sizeof fbuf) {
    text = (char *)malloc((size_t)prec + 320);
    if (!text) {
      errno = ENOMEM;
      return -1;
    }
  }
  if (conv == 'e') {
    int e;
    if (v != 0 && __k_round_digits(digit_buf, n, prec + 1, negative)) point++, n++;
    e = v == 0 ? 0 : point - 1;
    text[len++] = digit_buf[0];
    if (prec > 0 || sp->alt) text[len++] = '.';
    for (i = 1; i <= prec; ++i) text[len++] = i < n ? digit_buf[i] : '0';
    if (sp->conv < 0 && !sp->alt) {
      while (len > 0 && text[len - 1] == '0') len--;
      if (len > 0 && text[len - 1] == '.') len--;
    }
    text[len++] = upper ? 'E' : 'e';
    text[len++] = e < 0 ? '-' : '+';
    if (e < 0) e = -e;
    if (e >= 100) text[len++] = (char)('0' + e / 100);
    text[len++] = (char)('0' + e / 10 % 10);
    text[len++] = (char)('0' + e % 10);
  } else {
    /* %f: digits up to 10^-prec */
    int keep = point + prec;
    if (v != 0) {
      if (keep < 0) {
        /* Below the last place: 0, or one unit of it in a mode that
           rounds away. */
        n = 1;
        digit_buf[0] = '0';
        point = 1;
        if (__k_rounds_away(0, 0, 1, 0, negative)) digit_buf[0] = '1', point = 1 - prec;
      } else if (__k_round_digits(digit_buf, n, keep, negative)) {
        point++;
        n++;
      }
    }
    if (point <= 0) text[len++] = '0';
    for (i = 0; i < point; ++i) text[len++] = i < n ? digit_buf[i] : '0';
    if (prec > 0 || sp->alt) text[len++] = '.';
    for (i = 0; i < prec; ++i) {
      int at = point + i;
      text[len++] = at >= 0 && at < n ? digit_buf[at] : '0';
    }
    if (sp->conv < 0 && !sp->alt) {
      int has_point = 0;
      for (i = 0; i < len; ++i)
        if (text[i] == '.') has_point = 1;
      if (has_point) {
        while (len > 0 && text[len - 1] == '0') len--;
        if (len > 0 && text[len - 1] == '.') len--;
      }
    }
  }
  __k_out_field(s, sp, prefix, text, len, 0);
  if (text != fbuf) free(text);
  return 0;
}

/* The format is bytes (fmt) or wide characters (wfmt); CUR is the character
   at the cursor. */
#define CUR (wfmt ? (unsigned)wfmt[at] : (unsigned)(unsigned char)fmt[at])
int __k_format(struct sink *s, const char *fmt, const wchar_t *wfmt, va_list ap) {
  size_t at = 0;
  while (CUR) {
    struct spec sp;
    int length = 0; /* 'h' 1, 'hh' 2, 'l' 3, 'll' 4 */
    if (CUR != '%') {
      __k_out_char(s, (int)CUR);
      at++;
      continue;
    }
    at++;
    memset(&sp, 0, sizeof sp);
    sp.prec = -1;
    for (;; at++) {
      if (CUR == '-') sp.left = 1;
      else if (CUR == '+') sp.plus = 1;
      else if (CUR == ' ') sp.space = 1;
      else if (CUR == '#') sp.alt = 1;
      else if (CUR == '0') sp.zero = 1;
      else if (CUR == '\'') continue; /* grouping: the "C" locale has none */
      else break;
    }
    if (CUR == '*') {
      sp.width = va_arg(ap, int);
      if (sp.width < 0) sp.left = 1, sp.width = -sp.width;
      at++;
    } else {
      for (; CUR >= '0' && CUR <= '9'; at++) sp.width = sp.width * 10 + (int)(CUR - '0');
    }
    if (CUR == '.') {
      at++;
      sp.prec = 0;
      if (CUR == '*') {
        sp.prec = va_arg(ap, int);
        if (sp.prec < 0) sp.prec = -1;
        at++;
      } else {
        for (; CUR >= '0' && CUR <= '9'; at++) sp.prec = sp.prec * 10 + (int)(CUR - '0');
      }
    }
    if (sp.left) sp.zero = 0;
    for (;; at++) {
      if (CUR == 'h') length = length == 1 ? 2 : 1;
      else if (CUR == 'l') length = length == 3 ? 4 : 3;
      else if (CUR == 'q' || CUR == 'j') length = 4;
      else if (CUR == 'z' || CUR == 't' || CUR == 'L') length = length ? length : 0;
      else break;
    }
    sp.conv = (int)CUR;
    if (sp.conv) at++;
    switch (sp.conv) {
      case 'd':
      case 'i': {
        long long v;
        if (length == 4) v = va_arg(ap, long long);
        else if (length == 3) v = va_arg(ap, long);
        else v = va_arg(ap, int);
        if (length == 1) v = (short)v;
        else if (length == 2) v = (signed char)v;
        __k_out_integer(s, &sp, v < 0 ? 0ULL - (unsigned long long)v : (unsigned long long)v, v < 0);
        break;
      }
      case 'u':
      case 'x':
      case 'X':
      case 'o': {
        unsigned long long v;
        if (length == 4) v = va_arg(ap, unsigned long long);
        else if (length == 3) v = va_arg(ap, unsigned long);
        else v = va_arg(ap, unsigned int);
        if (length == 1) v = (unsigned short)v;
        else if (length == 2) v = (unsigned char)v;
        __k_out_integer(s, &sp, v, 0);
        break;
      }
      case 'p': {
        void *p = va_arg(ap, void *);
        if (!p) {
          sp.prec = -1;
          __k_out_field(s, &sp, "", "(nil)", 5, 0);
        } else {
          __k_out_integer(s, &sp, (unsigned long long)(unsigned int)p, 0);
        }
        break;
      }
      case 'c':
      case 's': {
        /* A narrow argument to a wide sink or a wide one (l) to a narrow
           sink converts character by character; one that does not
           convert ends the output with -1, as the GNU C library does. */
        const char *str = "";
        const wchar_t *wstr = 0;
        char c;
        wchar_t wc;
        int n = 0, i, pad;
        if (sp.conv == 'c' && length == 3) {
          wc = (wchar_t)va_arg(ap, wint_t);
          wstr = &wc;
          n = 1;
        } else if (sp.conv == 'c') {
          c = (char)va_arg(ap, int);
          str = &c;
          n = 1;
        } else if (length == 3) {
          wstr = va_arg(ap, const wchar_t *);
          if (!wstr) wstr = sp.prec < 0 || sp.prec >= 6 ? L"(null)" : L"";
          while (wstr[n] && (sp.prec < 0 || n < sp.prec)) n++;
        } else {
          str = va_arg(ap, const char *);
          if (!str) str = sp.prec < 0 || sp.prec >= 6 ? "(null)" : "";
          while (str[n] && (sp.prec < 0 || n < sp.prec)) n++;
        }
        if (!wstr && !s->wbuf && !s->to_bytes) {
          sp.zero = 0;
          __k_out_field(s, &sp, "", str, n, 0);
          break;
        }
        for (i = 0; i < n; ++i)
          if ((wstr ? (unsigned)wstr[i] : (unsigned)(unsigned char)str[i]) >= 0x80 &&
              (wstr != 0) != (s->wbuf != 0 || s->to_bytes)) {
            errno = EILSEQ;
            return -1;
          }
        pad = sp.width > n ? sp.width - n : 0;
        if (!sp.left) __k_out_repeat(s, ' ', pad);
        for (i = 0; i < n; ++i) __k_out_char(s, wstr ? (int)wstr[i] : (int)(unsigned char)str[i]);
        if (sp.left) __k_out_repeat(s, ' ', pad);
        break;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (__k_out_float(s, &sp, va_arg(ap, double)) < 0) return -1;
        break;
      case 'n':
        /* The count goes to an object of the length's type. */
        if (length == 4) *va_arg(ap, long long *) = (long long)s->count;
        else if (length == 3) *va_arg(ap, long *) = (long)s->count;
        else if (length == 1) *va_arg(ap, short *) = (short)s->count;
        else if (length == 2) *va_arg(ap, signed char *) = (signed char)s->count;
        else *va_arg(ap, int *) = (int)s->count;
        break;
      case '%':
        __k_out_char(s, '%');
        break;
      default:
        __k_out_char(s, '%');
        if (sp.conv) __k_out_char(s, sp.conv);
        break;
    }
  }
  return s->failed ? -1 : (int)s->count;
}
#undef CUR

int vfprintf(FILE *f, const char *fmt, va_list ap) {
  struct sink s;
  memset(&s, 0, sizeof s);
  s.f = f;
  if (__k_orient(f, -1) > 0) return -1;
  return __k_format(&s, fmt, 0, ap);
}

int vprintf(const char *fmt, va_list ap) { return vfprintf(stdout, fmt, ap); }

int vsnprintf(char *buf, size_t n, const char *fmt, va_list ap) {
  struct sink s;
  int r;
  memset(&s, 0, sizeof s);
  s.buf = buf;
  s.cap = n;
  r = __k_format(&s, fmt, 0, ap);
  if (n > 0) buf[s.count < n ? s.count : n - 1] = 0;
  return r;
}

int vsprintf(char *buf, const char *fmt, va_list ap) { return vsnprintf(buf, 0x7fffffff, fmt, ap); }

int printf(const char *fmt, ...) {
  va_list ap;
  int r;
  va_start(ap, fmt);
  r = vfprintf(stdout, fmt, ap);
  va_end(ap);
  return r;
}

int fprintf(FILE *f, const char *fmt, ...) {
  va_list ap;
  int r;
  va_start(ap, fmt);
  r = vfprintf(f, fmt, ap);
  va_end(ap);
  return r;
}

int sprintf(char *buf, const char *fmt, ...) {
  va_list ap;
  int r;
  va_start(ap, fmt);
  r = vsprintf(buf, fmt, ap);
  va_end(ap);
  return r;
}

int snprintf(char *buf, size_t n, const char *fmt, ...) {
  va_list ap;
  int r;
  va_start(ap, fmt);
  r = vsnprintf(buf, n, fmt, ap);
  va_end(ap);
  return r;
}

/* ---- wide formatted output ------------------------------------------- */

/* Fails (-1) when the output does not fit N characters with its null, as
   C99 asks of swprintf (unlike snprintf). */
int vswprintf(wchar_t *buf, size_t n, const wchar_t *fmt, va_list ap) {
  struct sink s;
  int r;
  memset(&s, 0, sizeof s);
  s.wbuf = buf;
  s.cap = n;
  r = __k_format(&s, 0, fmt, ap);
  if (n > 0) buf[s.count < n ? s.count : n - 1] = 0;
  return r >= 0 && (size_t)r >= n ? -1 : r;
}

int swprintf(wchar_t *buf, size_t n, const wchar_t *fmt, ...) {
  va_list ap;
  int r;
  va_start(ap, fmt);
  r = vswprintf(buf, n, fmt, ap);
  va_end(ap);
  return r;
}

/* Wide output to a stream writes the characters' multibyte forms: ASCII
   in the "C" locale. */
int vfwprintf(FILE *f, const wchar_t *fmt, va_list ap) {
  struct sink s;
  memset(&s, 0, sizeof s);
  s.f = f;
  s.to_bytes = 1;
  /* A narrow stream takes no wide output: nothing is written. */
  if (__k_orient(f, 1) < 0) return -1;
  return __k_format(&s, 0, fmt, ap);
}

int vwprintf(const wchar_t *fmt, va_list ap) { return vfwprintf(stdout, fmt, ap); }

int fwprintf(FILE *f, const wchar_t *fmt, ...) {
  va_list ap;
  int r;
  va_start(ap, fmt);
  r = vfwprintf(f, fmt, ap);
  va_end(ap);
  return r;
}

int wprintf(const wchar_t *fmt, ...) {
  va_list ap;
  int r;
  va_start(ap, fmt);
  r = vfwprintf(stdout, fmt, ap);
  va_end(ap);
  return r;
}

/* The C library's headers name the printf family so when long double is
   double (the C++ library headers' programs use them). */
int __nldbl_vfprintf(FILE *f, const char *fmt, va_list ap) { return vfprintf(f, fmt, ap); }
int __nldbl_vprintf(const char *fmt, va_list ap) { return vfprintf(stdout, fmt, ap); }
int __nldbl_vsprintf(char *buf, const char *fmt, va_list ap) { return vsprintf(buf, fmt, ap); }
int __nldbl_vsnprintf(char *buf, size_t n, const char *fmt, va_list ap) { return vsnprintf(buf, n, fmt, ap); }

int __nldbl_printf(const char *fmt, ...) __attribute__((alias("printf")));
int __nldbl_fprintf(FILE *f, const char *fmt, ...) __attribute__((alias("fprintf")));
int __nldbl_sprintf(char *buf, const char *fmt, ...) __attribute__((alias("sprintf")));
int __nldbl_snprintf(char *buf, size_t n, const char *fmt, ...) __attribute__((alias("snprintf")));
int __nldbl_vfwprintf(FILE *f, const wchar_t *fmt, va_list ap) { return vfwprintf(f, fmt, ap); }
int __nldbl_vwprintf(const wchar_t *fmt, va_list ap) { return vfwprintf(stdout, fmt, ap); }
int __nldbl_vswprintf(wchar_t *buf, size_t n, const wchar_t *fmt, va_list ap) { return vswprintf(buf, n, fmt, ap); }
int __nldbl_wprintf(const wchar_t *fmt, ...) __attribute__((alias("wprintf")));
int __nldbl_fwprintf(FILE *f, const wchar_t *fmt, ...) __attribute__((alias("fwprintf")));
int __nldbl_swprintf(wchar_t *buf, size_t n, const wchar_t *fmt, ...) __attribute__((alias("swprintf")));
