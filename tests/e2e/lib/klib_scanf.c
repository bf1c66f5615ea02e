/* Formatted input of the end-to-end tests' C library (the scanf family,
   and the wide one: its format is taken as bytes, its input characters as
   they are) in the "C" locale. A conversion reads the longest prefix of its input item
   that can begin a matching sequence; the first character after it is
   pushed back (one character, as on a stream), and an item that is no
   number ends the scan with a matching failure. Numbers are converted by
   the strtol and strtod families. */
#include <ctype.h>
#include <errno.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "klib_stream.h"

/* The input: a string, a wide string or a stream, and the characters read
   so far (%n). */
struct source {
  const char *s;
  const wchar_t *ws;
  FILE *f;
  int count;
};

static int get(struct source *in) {
  int c;
  if (in->s) c = *in->s ? (unsigned char)*in->s++ : EOF;
  else if (in->ws) c = *in->ws ? (int)*in->ws++ : EOF;
  else c = __k_getc(in->f);
  if (c != EOF) in->count++;
  return c;
}

static void unget(struct source *in, int c) {
  if (c == EOF) return;
  in->count--;
  if (in->s) in->s--;
  else if (in->ws) in->ws--;
  else __k_ungetc(c, in->f);
}

/* Skips white space; answers the first other character, not consumed. */
static int skip_space(struct source *in) {
  int c;
  while ((c = get(in)) != EOF && isspace(c)) {
  }
  unget(in, c);
  return c;
}

/* An input item's characters (at most WIDTH), for the conversion: in
   SMALL, or on the heap once longer (a number may have any number of
   digits). */
struct item {
  char small[64];
  char *text;
  int n, cap, width;
};

static void item_start(struct item *it, int width) {
  it->text = it->small;
  it->text[0] = 0;
  it->n = 0;
  it->cap = (int)sizeof it->small;
  it->width = width;
}

static void item_free(struct item *it) {
  if (it->text != it->small) free(it->text);
}

static int item_add(struct item *it, int c) {
  if (it->n >= it->width) return 0;
  if (it->n + 1 >= it->cap) {
    char *bigger = (char *)malloc((size_t)it->cap * 2);
    if (!bigger) return 0;
    memcpy(bigger, it->text, (size_t)it->n + 1);
    item_free(it);
    it->text = bigger;
    it->cap *= 2;
  }
  it->text[it->n++] = (char)c;
  it->text[it->n] = 0;
  return 1;
}

/* Adds the lookahead C to the item when ACCEPT and the width allow, and
   reads the next; answers whether it did. */
static int take_if(struct source *in, struct item *it, int *c, int accept) {
  if (!accept || *c == EOF || it->n >= it->width) return 0;
  if (!item_add(it, *c)) return 0;
  *c = get(in);
  return 1;
}

static int digit_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

/* An integer item of BASE (0: by its prefix); answers the digits read. */
static int scan_integer(struct source *in, struct item *it, int base) {
  int c = get(in), digits = 0;
  take_if(in, it, &c, c == '+' || c == '-');
  if ((base == 0 || base == 16) && c == '0') {
    take_if(in, it, &c, 1);
    digits = 1;
    if (take_if(in, it, &c, c == 'x' || c == 'X')) {
      base = 16;
      digits = 0;
    } else if (base == 0) {
      base = 8;
    }
  }
  if (base == 0) base = 10;
  while (take_if(in, it, &c, digit_value(c) < base)) digits++;
  unget(in, c);
  return digits;
}

static int letter_is(int c, int want) { return c == want || c == want - 'a' + 'A'; }

/* A floating item: decimal or hexadecimal digits with a point and an
   exponent, or an infinity or NaN; answers whether it has digits. */
static int scan_floating(struct source *in, struct item *it) {
  int c = get(in), digits = 0, hex = 0;
  const char *word = NULL;
  take_if(in, it, &c, c == '+' || c == '-');
  if (letter_is(c, 'i')) word = "infinity";
  else if (letter_is(c, 'n')) word = "nan";
  if (word) {
    int i = 0;
    while (word[i] && take_if(in, it, &c, letter_is(c, word[i]))) i++;
    unget(in, c);
    /* "inf" is an item, so is "infinity"; a part of either is none. */
    return i == (int)strlen(word) || (word[0] == 'i' && i == 3);
  }
  if (c == '0') {
    take_if(in, it, &c, 1);
    digits = 1;
    if (take_if(in, it, &c, c == 'x' || c == 'X')) hex = 1, digits = 0;
  }
  while (take_if(in, it, &c, hex ? isxdigit(c) : isdigit(c))) digits++;
  if (take_if(in, it, &c, c == '.'))
    while (take_if(in, it, &c, hex ? isxdigit(c) : isdigit(c))) digits++;
  if (digits && take_if(in, it, &c, hex ? letter_is(c, 'p') : letter_is(c, 'e'))) {
    take_if(in, it, &c, c == '+' || c == '-');
    while (take_if(in, it, &c, isdigit(c))) {
    }
  }
  unget(in, c);
  return digits;
}

/* A scan set "[...]" at FMT (after the '['): its characters in SET, and in
   SET[256] whether a wide character above them is in it; answers the
   format after the closing ']'. */
static const unsigned char *scan_set(const unsigned char *fmt, char set[257]) {
  int negate = 0, i, prev = -1;
  if (*fmt == '^') negate = 1, fmt++;
  memset(set, 0, 257);
  if (*fmt == ']') set[']'] = 1, prev = ']', fmt++;
  for (; *fmt && *fmt != ']'; ++fmt) {
    if (*fmt == '-' && prev >= 0 && fmt[1] && fmt[1] != ']' && fmt[1] >= prev) {
      for (i = prev; i <= fmt[1]; ++i) set[i] = 1;
      prev = -1;
      fmt++;
      continue;
    }
    set[*fmt] = 1;
    prev = *fmt;
  }
  if (negate)
    for (i = 0; i < 257; ++i) set[i] = !set[i];
  set[0] = 0;
  return *fmt == ']' ? fmt + 1 : fmt;
}

static int scan(struct source *in, const char *format, va_list ap) {
  const unsigned char *fmt = (const unsigned char *)format;
  int assigned = 0, conversions = 0;
  while (*fmt) {
    int suppress = 0, width = 0, length = 0, conv, c;
    struct item it;
    if (isspace(*fmt)) {
      skip_space(in);
      fmt++;
      continue;
    }
    if (*fmt != '%' || fmt[1] == '%') {
      if (*fmt == '%') {
        skip_space(in);
        fmt++;
      }
      c = get(in);
      if (c != *fmt) {
        unget(in, c);
        return c == EOF && conversions == 0 ? EOF : assigned;
      }
      fmt++;
      continue;
    }
    fmt++;
    if (*fmt == '*') suppress = 1, fmt++;
    while (isdigit(*fmt)) width = width * 10 + (*fmt++ - '0');
    for (;; fmt++) {
      if (*fmt == 'h') length = length == 1 ? 2 : 1;       /* h 1, hh 2 */
      else if (*fmt == 'l') length = length == 3 ? 4 : 3;  /* l 3, ll 4 */
      else if (*fmt == 'j' || *fmt == 'q') length = 4;
      else if (*fmt == 'L') length = 5;
      else if (*fmt == 'z' || *fmt == 't') length = 0;
      else break;
    }
    conv = *fmt ? *fmt++ : 0;
    if (conv == 0) break;
    if (conv == 'n') {
      if (!suppress) {
        if (length == 4) *va_arg(ap, long long *) = in->count;
        else if (length == 1) *va_arg(ap, short *) = (short)in->count;
        else if (length == 2) *va_arg(ap, signed char *) = (signed char)in->count;
        else *va_arg(ap, int *) = in->count;
      }
      continue;
    }
    if (conv != 'c' && conv != '[') {
      if (skip_space(in) == EOF) return conversions == 0 ? EOF : assigned;
    }
    item_start(&it, width > 0 ? width : 0x7fffffff);
    switch (conv) {
      case 'd':
      case 'i':
      case 'u':
      case 'o':
      case 'x':
      case 'X':
      case 'p': {
        int base = conv == 'd' || conv == 'u' ? 10 : conv == 'i' ? 0 : conv == 'o' ? 8 : 16;
        unsigned long long v;
        int digits = scan_integer(in, &it, base);
        /* A number out of range is the nearest of its conversion's long
           (long long for ll and j), as the GNU C library has it. */
        if (length == 4)
          v = conv == 'd' || conv == 'i' ? (unsigned long long)strtoll(it.text, NULL, base)
                                         : strtoull(it.text, NULL, base);
        else
          v = conv == 'd' || conv == 'i' ? (unsigned long long)(long long)strtol(it.text, NULL, base)
                                         : (unsigned long long)strtoul(it.text, NULL, base);
        item_free(&it);
        if (!digits) return assigned;
        conversions++;
        if (suppress) break;
        if (conv == 'p') *va_arg(ap, void **) = (void *)(size_t)v;
        else if (length == 4) *va_arg(ap, long long *) = (long long)v;
        else if (length == 3) *va_arg(ap, long *) = (long)v;
        else if (length == 1) *va_arg(ap, short *) = (short)v;
        else if (length == 2) *va_arg(ap, signed char *) = (signed char)v;
        else *va_arg(ap, int *) = (int)v;
        assigned++;
        break;
      }
      case 'a':
      case 'A':
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G': {
        double v;
        int digits = scan_floating(in, &it);
        v = strtod(it.text, NULL);
        item_free(&it);
        if (!digits) return assigned;
        conversions++;
        if (suppress) break;
        if (length == 3 || length == 5) *va_arg(ap, double *) = v;
        else *va_arg(ap, float *) = (float)v;
        assigned++;
        break;
      }
      case 's':
      case 'c':
      case '[': {
        char set[257];
        char *out = NULL;
        wchar_t *wout = NULL;
        int n = 0;
        if (conv == '[') fmt = scan_set(fmt, set);
        if (conv == 'c' && width == 0) it.width = 1;
        if (!suppress) {
          if (length == 3) wout = va_arg(ap, wchar_t *);
          else out = va_arg(ap, char *);
        }
        while (n < it.width) {
          c = get(in);
          if (c == EOF || (conv == 's' && isspace(c)) || (conv == '[' && !set[c < 256 ? c : 256])) {
            unget(in, c);
            break;
          }
          /* A wide character with no byte in the "C" locale. */
          if (out && c > 0x7f && in->ws) {
            errno = EILSEQ;
            return conversions == 0 ? EOF : assigned;
          }
          if (out) out[n] = (char)c;
          if (wout) wout[n] = (wchar_t)c;
          n++;
        }
        if (n == 0 || (conv == 'c' && n < it.width)) return conversions == 0 && c == EOF ? EOF : assigned;
        if (conv != 'c') {
          if (out) out[n] = 0;
          if (wout) wout[n] = 0;
        }
        conversions++;
        if (!suppress) assigned++;
        break;
      }
      default:
        return assigned;
    }
  }
  return assigned;
}

int vsscanf(const char *s, const char *format, va_list ap) {
  struct source in;
  in.s = s;
  in.ws = NULL;
  in.f = NULL;
  in.count = 0;
  return scan(&in, format, ap);
}

int vfscanf(FILE *f, const char *format, va_list ap) {
  struct source in;
  in.s = NULL;
  in.ws = NULL;
  in.f = f;
  in.count = 0;
  if (__k_orient(f, -1) > 0) return EOF;
  return scan(&in, format, ap);
}

int vscanf(const char *format, va_list ap) { return vfscanf(stdin, format, ap); }

int sscanf(const char *s, const char *format, ...) {
  va_list ap;
  int r;
  va_start(ap, format);
  r = vsscanf(s, format, ap);
  va_end(ap);
  return r;
}

int fscanf(FILE *f, const char *format, ...) {
  va_list ap;
  int r;
  va_start(ap, format);
  r = vfscanf(f, format, ap);
  va_end(ap);
  return r;
}

int scanf(const char *format, ...) {
  va_list ap;
  int r;
  va_start(ap, format);
  r = vfscanf(stdin, format, ap);
  va_end(ap);
  return r;
}

/* The names the C library's headers give the family (C++ library
   programs read them) when long double is double. */
int __nldbl_vsscanf(const char *s, const char *format, va_list ap) { return vsscanf(s, format, ap); }
int __nldbl_vfscanf(FILE *f, const char *format, va_list ap) { return vfscanf(f, format, ap); }
int __nldbl_vscanf(const char *format, va_list ap) { return vfscanf(stdin, format, ap); }
int __nldbl_sscanf(const char *s, const char *format, ...) __attribute__((alias("sscanf")));
int __nldbl_fscanf(FILE *f, const char *format, ...) __attribute__((alias("fscanf")));
int __nldbl_scanf(const char *format, ...) __attribute__((alias("scanf")));

/* ---- the wide family ---------------------------------------------------- */

/* The format as bytes: a character above 0xff has none, and the scan stops
   before it reads (EOF, EILSEQ). Answers the bytes on the heap, or NULL. */
static char *narrow_format(const wchar_t *format) {
  size_t n = wcslen(format), i;
  char *b = (char *)malloc(n + 1);
  if (!b) return NULL;
  for (i = 0; i <= n; ++i) {
    if (format[i] > 0xff) {
      free(b);
      errno = EILSEQ;
      return NULL;
    }
    b[i] = (char)format[i];
  }
  return b;
}

static int wide_scan(struct source *in, const wchar_t *format, va_list ap) {
  char *narrow = narrow_format(format);
  int r;
  if (!narrow) return EOF;
  r = scan(in, narrow, ap);
  free(narrow);
  return r;
}

int vswscanf(const wchar_t *s, const wchar_t *format, va_list ap) {
  struct source in;
  in.s = NULL;
  in.ws = s;
  in.f = NULL;
  in.count = 0;
  return wide_scan(&in, format, ap);
}

/* A stream's wide characters are its bytes in the "C" locale. */
int vfwscanf(FILE *f, const wchar_t *format, va_list ap) {
  struct source in;
  in.s = NULL;
  in.ws = NULL;
  in.f = f;
  in.count = 0;
  /* Nor does a narrow stream give wide input: nothing is read. */
  if (__k_orient(f, 1) < 0) return EOF;
  return wide_scan(&in, format, ap);
}

int vwscanf(const wchar_t *format, va_list ap) { return vfwscanf(stdin, format, ap); }

int swscanf(const wchar_t *s, const wchar_t *format, ...) {
  va_list ap;
  int r;
  va_start(ap, format);
  r = vswscanf(s, format, ap);
  va_end(ap);
  return r;
}

int fwscanf(FILE *f, const wchar_t *format, ...) {
  va_list ap;
  int r;
  va_start(ap, format);
  r = vfwscanf(f, format, ap);
  va_end(ap);
  return r;
}

int wscanf(const wchar_t *format, ...) {
  va_list ap;
  int r;
  va_start(ap, format);
  r = vfwscanf(stdin, format, ap);
  va_end(ap);
  return r;
}
