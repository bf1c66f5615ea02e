/* The small C library of the end-to-end tests, compiled by korvoyorcf
   itself: the stdio, string, stdlib and ctype functions the test programs
   use, over Linux system calls made by the start file's __ksyscall.  Its
   output matches the GNU C library's for the conversions it offers. */
#include <ctype.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int __ksyscall(int number, int a, int b, int c, int d);

enum { SYS_EXIT_GROUP = 234, SYS_WRITE = 4, SYS_GETPID = 20, SYS_KILL = 37, SIGABRT_NUMBER = 6 };

/* ---- streams ---------------------------------------------------------- */

struct _KFILE {
  int fd;
  int len;
  int line_buffered;
  char buf[4096];
};

static struct _KFILE kstdout = {1, 0, 0};
static struct _KFILE kstderr = {2, 0, 1};
FILE *stdout = &kstdout;
FILE *stderr = &kstderr;

static void write_all(int fd, const char *p, int n) {
  while (n > 0) {
    int w = __ksyscall(SYS_WRITE, fd, (int)p, n, 0);
    if (w <= 0) return;
    p += w;
    n -= w;
  }
}

int fflush(FILE *f) {
  if (!f) {
    fflush(stdout);
    fflush(stderr);
    return 0;
  }
  write_all(f->fd, f->buf, f->len);
  f->len = 0;
  return 0;
}

int fputc(int c, FILE *f) {
  if (f->len == (int)sizeof f->buf) fflush(f);
  f->buf[f->len++] = (char)c;
  if (c == '\n' && f->line_buffered) fflush(f);
  return c & 255;
}

int putc(int c, FILE *f) { return fputc(c, f); }
int putchar(int c) { return fputc(c, stdout); }

int fputs(const char *s, FILE *f) {
  while (*s) fputc(*s++, f);
  return 1;
}

int puts(const char *s) {
  fputs(s, stdout);
  fputc('\n', stdout);
  return 1;
}

size_t fwrite(const void *p, size_t size, size_t n, FILE *f) {
  const char *c = (const char *)p;
  size_t total = size * n, i;
  for (i = 0; i < total; ++i) fputc(c[i], f);
  return n;
}

/* ---- formatted output ------------------------------------------------- */

/* A sink: a stream, or a buffer with its capacity (characters past it are
   counted, not stored). */
struct sink {
  FILE *f;
  char *buf;
  size_t cap;
  size_t count;
};

static void out_char(struct sink *s, int c) {
  if (s->f) fputc(c, s->f);
  else if (s->count + 1 < s->cap) s->buf[s->count] = (char)c;
  s->count++;
}

static void out_repeat(struct sink *s, int c, int n) {
  while (n-- > 0) out_char(s, c);
}

struct spec {
  int left, plus, space, alt, zero;
  int width, prec;  /* prec -1: none */
  int conv;
};

/* Writes a field: sign/prefix, zero or blank padding, digits. */
static void out_field(struct sink *s, const struct spec *sp, const char *prefix, const char *body, int body_len,
                      int zeros) {
  int plen = (int)strlen(prefix);
  int total = plen + zeros + body_len;
  int pad = sp->width > total ? sp->width - total : 0;
  int i;
  if (!sp->left && !sp->zero) out_repeat(s, ' ', pad);
  for (i = 0; i < plen; ++i) out_char(s, prefix[i]);
  if (!sp->left && sp->zero) out_repeat(s, '0', pad);
  out_repeat(s, '0', zeros);
  for (i = 0; i < body_len; ++i) out_char(s, body[i]);
  if (sp->left) out_repeat(s, ' ', pad);
}

static void out_integer(struct sink *s, struct spec *sp, unsigned long long v, int negative) {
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
  out_field(s, sp, prefix, digits + sizeof digits - n, n, zeros);
}

/* Exact decimal digits of a finite double: big integer N (base 1e9 limbs,
   least significant first) with the value N * 10^-k. */
#define LIMBS 130
struct big {
  unsigned int limb[LIMBS];
  int n;
};

static void big_mul(struct big *b, unsigned int factor) {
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
static int exact_digits(double v, char *digits, int *point) {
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
    while (exp2 >= 29) big_mul(&b, 1u << 29), exp2 -= 29;
    if (exp2) big_mul(&b, 1u << exp2);
  } else {
    k = -exp2;
    for (i = k; i >= 13; i -= 13) big_mul(&b, 1220703125u);
    while (i-- > 0) big_mul(&b, 5);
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

/* Rounds the digit string to `keep` digits (half to even on exact ties);
   answers 1 when the rounding carried into a new leading digit. */
static int round_digits(char *d, int n, int keep) {
  int up, i;
  if (keep >= n) return 0;
  if (keep < 0) return 0;
  if (d[keep] > '5') up = 1;
  else if (d[keep] < '5') up = 0;
  else {
    up = 0;
    for (i = keep + 1; i < n; ++i)
      if (d[i] != '0') up = 1;
    if (!up) up = keep > 0 ? (d[keep - 1] - '0') & 1 : 0;
  }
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

static char fbuf[1600];
static char digit_buf[1200];

static void out_float(struct sink *s, struct spec *sp, double v) {
  char prefix[2] = {0, 0};
  int negative, n, point, prec, len = 0, i, conv = sp->conv, upper = 0;
  union {
    double d;
    unsigned long long u;
  } bits;
  bits.d = v;
  negative = (int)(bits.u >> 63);
  if (conv == 'E' || conv == 'G' || conv == 'F') upper = 1, conv += 'a' - 'A';
  if (negative) prefix[0] = '-';
  else if (sp->plus) prefix[0] = '+';
  else if (sp->space) prefix[0] = ' ';
  if (((bits.u >> 52) & 0x7ff) == 0x7ff) {
    const char *t = (bits.u & 0xfffffffffffffULL) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
    sp->zero = 0;
    out_field(s, sp, prefix, t, 3, 0);
    return;
  }
  if (negative) v = -v;
  prec = sp->prec < 0 ? 6 : sp->prec;
  if (v == 0) {
    n = 1;
    digit_buf[0] = '0';
    point = 1;
  } else {
    n = exact_digits(v, digit_buf, &point);
  }
  if (conv == 'g') {
    int p = prec == 0 ? 1 : prec, x;
    char save[1200];
    int sn = n, spoint = point;
    memcpy(save, digit_buf, (size_t)n);
    if (v != 0 && round_digits(digit_buf, n, p)) point++, n++;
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
  if (conv == 'e') {
    int e;
    if (v != 0 && round_digits(digit_buf, n, prec + 1)) point++, n++;
    e = v == 0 ? 0 : point - 1;
    fbuf[len++] = digit_buf[0];
    if (prec > 0 || sp->alt) fbuf[len++] = '.';
    for (i = 1; i <= prec; ++i) fbuf[len++] = i < n ? digit_buf[i] : '0';
    if (sp->conv < 0 && !sp->alt) {
      while (len > 0 && fbuf[len - 1] == '0') len--;
      if (len > 0 && fbuf[len - 1] == '.') len--;
    }
    fbuf[len++] = upper ? 'E' : 'e';
    fbuf[len++] = e < 0 ? '-' : '+';
    if (e < 0) e = -e;
    if (e >= 100) fbuf[len++] = (char)('0' + e / 100);
    fbuf[len++] = (char)('0' + e / 10 % 10);
    fbuf[len++] = (char)('0' + e % 10);
  } else {
    /* %f: digits up to 10^-prec */
    int keep = point + prec;
    if (v != 0) {
      if (keep < 0) {
        n = 1;
        digit_buf[0] = '0';
        point = 1;
      } else if (round_digits(digit_buf, n, keep)) {
        point++;
        n++;
      }
    }
    if (point <= 0) fbuf[len++] = '0';
    for (i = 0; i < point; ++i) fbuf[len++] = i < n ? digit_buf[i] : '0';
    if (prec > 0 || sp->alt) fbuf[len++] = '.';
    for (i = 0; i < prec; ++i) {
      int at = point + i;
      fbuf[len++] = at >= 0 && at < n ? digit_buf[at] : '0';
    }
    if (sp->conv < 0 && !sp->alt) {
      int has_point = 0;
      for (i = 0; i < len; ++i)
        if (fbuf[i] == '.') has_point = 1;
      if (has_point) {
        while (len > 0 && fbuf[len - 1] == '0') len--;
        if (len > 0 && fbuf[len - 1] == '.') len--;
      }
    }
  }
  out_field(s, sp, prefix, fbuf, len, 0);
}

static int format(struct sink *s, const char *fmt, va_list ap) {
  while (*fmt) {
    struct spec sp;
    int length = 0; /* 'h' 1, 'hh' 2, 'l' 3, 'll' 4 */
    if (*fmt != '%') {
      out_char(s, *fmt++);
      continue;
    }
    fmt++;
    memset(&sp, 0, sizeof sp);
    sp.prec = -1;
    for (;; fmt++) {
      if (*fmt == '-') sp.left = 1;
      else if (*fmt == '+') sp.plus = 1;
      else if (*fmt == ' ') sp.space = 1;
      else if (*fmt == '#') sp.alt = 1;
      else if (*fmt == '0') sp.zero = 1;
      else break;
    }
    if (*fmt == '*') {
      sp.width = va_arg(ap, int);
      if (sp.width < 0) sp.left = 1, sp.width = -sp.width;
      fmt++;
    } else {
      while (isdigit(*fmt)) sp.width = sp.width * 10 + (*fmt++ - '0');
    }
    if (*fmt == '.') {
      fmt++;
      sp.prec = 0;
      if (*fmt == '*') {
        sp.prec = va_arg(ap, int);
        if (sp.prec < 0) sp.prec = -1;
        fmt++;
      } else {
        while (isdigit(*fmt)) sp.prec = sp.prec * 10 + (*fmt++ - '0');
      }
    }
    if (sp.left) sp.zero = 0;
    for (;; fmt++) {
      if (*fmt == 'h') length = length == 1 ? 2 : 1;
      else if (*fmt == 'l') length = length == 3 ? 4 : 3;
      else if (*fmt == 'q' || *fmt == 'j') length = 4;
      else if (*fmt == 'z' || *fmt == 't' || *fmt == 'L') length = length ? length : 0;
      else break;
    }
    sp.conv = *fmt ? *fmt++ : 0;
    switch (sp.conv) {
      case 'd':
      case 'i': {
        long long v;
        if (length == 4) v = va_arg(ap, long long);
        else if (length == 3) v = va_arg(ap, long);
        else v = va_arg(ap, int);
        if (length == 1) v = (short)v;
        else if (length == 2) v = (signed char)v;
        out_integer(s, &sp, v < 0 ? 0ULL - (unsigned long long)v : (unsigned long long)v, v < 0);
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
        out_integer(s, &sp, v, 0);
        break;
      }
      case 'p': {
        void *p = va_arg(ap, void *);
        if (!p) {
          sp.prec = -1;
          out_field(s, &sp, "", "(nil)", 5, 0);
        } else {
          out_integer(s, &sp, (unsigned long long)(unsigned int)p, 0);
        }
        break;
      }
      case 'c': {
        char c = (char)va_arg(ap, int);
        sp.zero = 0;
        out_field(s, &sp, "", &c, 1, 0);
        break;
      }
      case 's': {
        const char *str = va_arg(ap, const char *);
        int n = 0;
        if (!str) str = sp.prec < 0 || sp.prec >= 6 ? "(null)" : "";
        while (str[n] && (sp.prec < 0 || n < sp.prec)) n++;
        sp.zero = 0;
        out_field(s, &sp, "", str, n, 0);
        break;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
        out_float(s, &sp, va_arg(ap, double));
        break;
      case 'n':
        *va_arg(ap, int *) = (int)s->count;
        break;
      case '%':
        out_char(s, '%');
        break;
      default:
        out_char(s, '%');
        if (sp.conv) out_char(s, sp.conv);
        break;
    }
  }
  return (int)s->count;
}

int vfprintf(FILE *f, const char *fmt, va_list ap) {
  struct sink s;
  s.f = f;
  s.buf = 0;
  s.cap = 0;
  s.count = 0;
  return format(&s, fmt, ap);
}

int vprintf(const char *fmt, va_list ap) { return vfprintf(stdout, fmt, ap); }

int vsnprintf(char *buf, size_t n, const char *fmt, va_list ap) {
  struct sink s;
  int r;
  s.f = 0;
  s.buf = buf;
  s.cap = n;
  s.count = 0;
  r = format(&s, fmt, ap);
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

/* ---- process ---------------------------------------------------------- */

void exit(int status) {
  fflush(stdout);
  fflush(stderr);
  for (;;) __ksyscall(SYS_EXIT_GROUP, status, 0, 0, 0);
}

void abort(void) {
  fflush(stdout);
  fflush(stderr);
  __ksyscall(SYS_KILL, __ksyscall(SYS_GETPID, 0, 0, 0, 0), SIGABRT_NUMBER, 0, 0);
  for (;;) __ksyscall(SYS_EXIT_GROUP, 134, 0, 0, 0);
}

void __kassert_fail(const char *expr, const char *file, int line) {
  fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, expr);
  abort();
}

/* ---- memory: first fit over a static arena ---------------------------- */

#define ARENA_BYTES (16 * 1024 * 1024)
static double arena_words[ARENA_BYTES / sizeof(double)];
static size_t arena_used;

struct block {
  size_t size; /* bytes after the header */
  struct block *next_free;
  int is_free;
  int pad;
};
static struct block *free_list;

void *malloc(size_t n) {
  struct block **link, *b;
  n = (n + 15) & ~(size_t)15;
  if (n == 0) n = 16;
  for (link = &free_list; *link; link = &(*link)->next_free) {
    if ((*link)->size >= n) {
      b = *link;
      *link = b->next_free;
      b->is_free = 0;
      return b + 1;
    }
  }
  if (n > ARENA_BYTES || arena_used + sizeof(struct block) + n > ARENA_BYTES) return 0;
  b = (struct block *)((char *)arena_words + arena_used);
  arena_used += sizeof(struct block) + n;
  b->size = n;
  b->is_free = 0;
  b->next_free = 0;
  return b + 1;
}

void free(void *p) {
  struct block *b;
  if (!p) return;
  b = (struct block *)p - 1;
  b->is_free = 1;
  b->next_free = free_list;
  free_list = b;
}

void *calloc(size_t n, size_t size) {
  void *p;
  if (size && n > 0xffffffffu / size) return 0;
  p = malloc(n * size);
  if (p) memset(p, 0, n * size);
  return p;
}

void *realloc(void *p, size_t n) {
  void *q;
  struct block *b;
  if (!p) return malloc(n);
  b = (struct block *)p - 1;
  if (b->size >= n) return p;
  q = malloc(n);
  if (q) {
    memcpy(q, p, b->size);
    free(p);
  }
  return q;
}

/* ---- numbers ---------------------------------------------------------- */

int abs(int x) { return x < 0 ? -x : x; }
long labs(long x) { return x < 0 ? -x : x; }
long long llabs(long long x) { return x < 0 ? -x : x; }

static unsigned long long parse_number(const char *s, char **end, int base, int *negative) {
  const char *p = s;
  unsigned long long v = 0;
  int any = 0;
  while (isspace(*p)) p++;
  *negative = 0;
  if (*p == '-' || *p == '+') *negative = *p++ == '-';
  if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && isxdigit(p[2])) {
    p += 2;
    base = 16;
  } else if (base == 0) {
    base = *p == '0' ? 8 : 10;
  }
  for (;; p++) {
    int d;
    if (isdigit(*p)) d = *p - '0';
    else if (isalpha(*p)) d = tolower(*p) - 'a' + 10;
    else break;
    if (d >= base) break;
    v = v * (unsigned)base + (unsigned)d;
    any = 1;
  }
  if (end) *end = (char *)(any ? p : s);
  return v;
}

long strtol(const char *s, char **end, int base) {
  int neg;
  unsigned long long v = parse_number(s, end, base, &neg);
  if (!neg && v > 2147483647ULL) return 2147483647L;
  if (neg && v > 2147483648ULL) return -2147483647L - 1;
  return neg ? (long)(0 - v) : (long)v;
}

long long strtoll(const char *s, char **end, int base) {
  int neg;
  unsigned long long v = parse_number(s, end, base, &neg);
  return neg ? (long long)(0 - v) : (long long)v;
}

unsigned long strtoul(const char *s, char **end, int base) {
  int neg;
  unsigned long long v = parse_number(s, end, base, &neg);
  if (v > 4294967295ULL) return 4294967295UL;
  return neg ? (unsigned long)(0 - v) : (unsigned long)v;
}

int atoi(const char *s) { return (int)strtol(s, 0, 10); }
long atol(const char *s) { return strtol(s, 0, 10); }

static void swap_bytes(char *a, char *b, size_t n) {
  while (n--) {
    char t = *a;
    *a++ = *b;
    *b++ = t;
  }
}

/* Insertion sort below 8 elements, else quicksort on the middle element. */
void qsort(void *base, size_t n, size_t size, int (*cmp)(const void *, const void *)) {
  char *b = (char *)base;
  size_t i, j, last;
  if (n < 2) return;
  if (n < 8) {
    for (i = 1; i < n; ++i)
      for (j = i; j > 0 && cmp(b + (j - 1) * size, b + j * size) > 0; --j) swap_bytes(b + (j - 1) * size, b + j * size, size);
    return;
  }
  swap_bytes(b, b + (n / 2) * size, size);
  last = 0;
  for (i = 1; i < n; ++i)
    if (cmp(b + i * size, b) < 0) swap_bytes(b + ++last * size, b + i * size, size);
  swap_bytes(b, b + last * size, size);
  qsort(b, last, size, cmp);
  qsort(b + (last + 1) * size, n - last - 1, size, cmp);
}

void *bsearch(const void *key, const void *base, size_t n, size_t size, int (*cmp)(const void *, const void *)) {
  const char *b = (const char *)base;
  size_t lo = 0, hi = n;
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    int c = cmp(key, b + mid * size);
    if (c == 0) return (void *)(b + mid * size);
    if (c < 0) hi = mid;
    else lo = mid + 1;
  }
  return 0;
}

/* The GNU C library's rand(): an additive feedback generator over 34 words
   seeded by a linear congruential sequence, so that results match. */
static int rand_state[34];
static int rand_index = -1;
static int rand_r_state[31];
static int rand_f, rand_r;

void srand(unsigned seed) {
  int i;
  long long word;
  if (seed == 0) seed = 1;
  rand_r_state[0] = (int)seed;
  for (i = 1; i < 31; ++i) {
    word = 16807LL * rand_r_state[i - 1] % 2147483647LL;
    if (word < 0) word += 2147483647;
    rand_r_state[i] = (int)word;
  }
  rand_f = 3;
  rand_r = 0;
  for (i = 0; i < 310; ++i) {
    rand_r_state[rand_f] += rand_r_state[rand_r];
    if (++rand_f >= 31) rand_f = 0;
    if (++rand_r >= 31) rand_r = 0;
  }
  rand_index = 0;
  (void)rand_state;
}

int rand(void) {
  int result;
  if (rand_index < 0) srand(1);
  rand_r_state[rand_f] += rand_r_state[rand_r];
  result = (int)((unsigned)rand_r_state[rand_f] >> 1);
  if (++rand_f >= 31) rand_f = 0;
  if (++rand_r >= 31) rand_r = 0;
  return result;
}

/* ---- strings ---------------------------------------------------------- */

size_t strlen(const char *s) {
  const char *p = s;
  while (*p) p++;
  return (size_t)(p - s);
}

int strcmp(const char *a, const char *b) {
  while (*a && *a == *b) a++, b++;
  return (unsigned char)*a - (unsigned char)*b;
}

int strncmp(const char *a, const char *b, size_t n) {
  for (; n; n--, a++, b++) {
    if (*a != *b) return (unsigned char)*a - (unsigned char)*b;
    if (!*a) return 0;
  }
  return 0;
}

char *strcpy(char *d, const char *s) {
  char *r = d;
  while ((*d++ = *s++) != 0) {
  }
  return r;
}

char *strncpy(char *d, const char *s, size_t n) {
  size_t i;
  for (i = 0; i < n && s[i]; ++i) d[i] = s[i];
  for (; i < n; ++i) d[i] = 0;
  return d;
}

char *strcat(char *d, const char *s) {
  strcpy(d + strlen(d), s);
  return d;
}

char *strncat(char *d, const char *s, size_t n) {
  char *e = d + strlen(d);
  while (n-- && *s) *e++ = *s++;
  *e = 0;
  return d;
}

char *strchr(const char *s, int c) {
  for (;; s++) {
    if (*s == (char)c) return (char *)s;
    if (!*s) return 0;
  }
}

char *strrchr(const char *s, int c) {
  const char *found = 0;
  for (;; s++) {
    if (*s == (char)c) found = s;
    if (!*s) return (char *)found;
  }
}

char *strstr(const char *h, const char *n) {
  size_t len = strlen(n);
  if (!len) return (char *)h;
  for (; *h; h++)
    if (*h == *n && strncmp(h, n, len) == 0) return (char *)h;
  return 0;
}

char *strdup(const char *s) {
  char *d = (char *)malloc(strlen(s) + 1);
  if (d) strcpy(d, s);
  return d;
}

void *memcpy(void *d, const void *s, size_t n) {
  char *dp = (char *)d;
  const char *sp = (const char *)s;
  while (n--) *dp++ = *sp++;
  return d;
}

void *memmove(void *d, const void *s, size_t n) {
  char *dp = (char *)d;
  const char *sp = (const char *)s;
  if ((const char *)dp < sp) {
    while (n--) *dp++ = *sp++;
  } else {
    while (n--) dp[n] = sp[n];
  }
  return d;
}

void *memset(void *d, int c, size_t n) {
  char *dp = (char *)d;
  while (n--) *dp++ = (char)c;
  return d;
}

int memcmp(const void *a, const void *b, size_t n) {
  const unsigned char *x = (const unsigned char *)a, *y = (const unsigned char *)b;
  for (; n; n--, x++, y++)
    if (*x != *y) return *x - *y;
  return 0;
}

void *memchr(const void *s, int c, size_t n) {
  const unsigned char *p = (const unsigned char *)s;
  for (; n; n--, p++)
    if (*p == (unsigned char)c) return (void *)p;
  return 0;
}

/* ---- ctype (the "C" locale) ------------------------------------------- */

int isdigit(int c) { return c >= '0' && c <= '9'; }
int isxdigit(int c) { return isdigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int isupper(int c) { return c >= 'A' && c <= 'Z'; }
int islower(int c) { return c >= 'a' && c <= 'z'; }
int isalpha(int c) { return isupper(c) || islower(c); }
int isalnum(int c) { return isalpha(c) || isdigit(c); }
int isspace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
int isprint(int c) { return c >= 32 && c < 127; }
int isgraph(int c) { return c > 32 && c < 127; }
int iscntrl(int c) { return (c >= 0 && c < 32) || c == 127; }
int ispunct(int c) { return isgraph(c) && !isalnum(c); }
int toupper(int c) { return islower(c) ? c - 'a' + 'A' : c; }
int tolower(int c) { return isupper(c) ? c - 'A' + 'a' : c; }
