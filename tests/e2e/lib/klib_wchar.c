/* <wchar.h> of the end-to-end tests' C library: wide strings and arrays,
   the conversions of the "C" locale (a character is one ASCII byte; other
   bytes and characters are EILSEQ, as in the GNU C library), and the wide
   number conversions. */
#include <errno.h>
#include <inttypes.h>
#include <stddef.h>
#include <stdlib.h>
#include <wchar.h>

size_t wcslen(const wchar_t *s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

wchar_t *wcscpy(wchar_t *d, const wchar_t *s) {
  wchar_t *r = d;
  while ((*d++ = *s++) != 0) {
  }
  return r;
}

wchar_t *wcsncpy(wchar_t *d, const wchar_t *s, size_t n) {
  size_t i = 0;
  for (; i < n && s[i]; ++i) d[i] = s[i];
  for (; i < n; ++i) d[i] = 0;
  return d;
}

wchar_t *wcscat(wchar_t *d, const wchar_t *s) {
  wcscpy(d + wcslen(d), s);
  return d;
}

wchar_t *wcsncat(wchar_t *d, const wchar_t *s, size_t n) {
  wchar_t *e = d + wcslen(d);
  size_t i = 0;
  for (; i < n && s[i]; ++i) e[i] = s[i];
  e[i] = 0;
  return d;
}

/* Wide characters compare as their (unsigned) values. */
int wcscmp(const wchar_t *a, const wchar_t *b) {
  while (*a && *a == *b) ++a, ++b;
  return *a < *b ? -1 : *a > *b;
}

int wcsncmp(const wchar_t *a, const wchar_t *b, size_t n) {
  for (; n; --n, ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
    if (!*a) break;
  }
  return 0;
}

wchar_t *wcschr(const wchar_t *s, wchar_t c) {
  for (;; ++s) {
    if (*s == c) return (wchar_t *)s;
    if (!*s) return NULL;
  }
}

wchar_t *wcsrchr(const wchar_t *s, wchar_t c) {
  const wchar_t *found = NULL;
  for (;; ++s) {
    if (*s == c) found = s;
    if (!*s) return (wchar_t *)found;
  }
}

wchar_t *wcsstr(const wchar_t *h, const wchar_t *n) {
  size_t len = wcslen(n);
  if (!len) return (wchar_t *)h;
  for (; *h; ++h)
    if (*h == *n && wcsncmp(h, n, len) == 0) return (wchar_t *)h;
  return NULL;
}

wchar_t *wmemcpy(wchar_t *d, const wchar_t *s, size_t n) {
  size_t i;
  for (i = 0; i < n; ++i) d[i] = s[i];
  return d;
}

wchar_t *wmemmove(wchar_t *d, const wchar_t *s, size_t n) {
  size_t i;
  if (d < s)
    for (i = 0; i < n; ++i) d[i] = s[i];
  else
    for (i = n; i > 0; --i) d[i - 1] = s[i - 1];
  return d;
}

wchar_t *wmemset(wchar_t *d, wchar_t c, size_t n) {
  size_t i;
  for (i = 0; i < n; ++i) d[i] = c;
  return d;
}

int wmemcmp(const wchar_t *a, const wchar_t *b, size_t n) {
  size_t i;
  for (i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

wchar_t *wmemchr(const wchar_t *s, wchar_t c, size_t n) {
  size_t i;
  for (i = 0; i < n; ++i)
    if (s[i] == c) return (wchar_t *)(s + i);
  return NULL;
}

wint_t btowc(int c) { return c >= 0 && c < 128 ? (wint_t)c : WEOF; }

int wctob(wint_t c) { return c < 128 ? (int)c : -1; }

size_t wcsspn(const wchar_t *s, const wchar_t *accept) {
  size_t n = 0;
  while (s[n] && wcschr(accept, s[n])) ++n;
  return n;
}

size_t wcscspn(const wchar_t *s, const wchar_t *reject) {
  size_t n = 0;
  while (s[n] && !wcschr(reject, s[n])) ++n;
  return n;
}

wchar_t *wcspbrk(const wchar_t *s, const wchar_t *accept) {
  s += wcscspn(s, accept);
  return *s ? (wchar_t *)s : NULL;
}

/* C99's wcstok: the position to go on from is the caller's (*save). */
wchar_t *wcstok(wchar_t *s, const wchar_t *delim, wchar_t **save) {
  wchar_t *token;
  if (!s) s = *save;
  if (!s) return NULL;
  s += wcsspn(s, delim);
  if (!*s) {
    *save = s;
    return NULL;
  }
  token = s;
  s += wcscspn(s, delim);
  if (*s) *s++ = 0;
  *save = s;
  return token;
}

/* ---- the "C" locale's conversions: a character is one ASCII byte ------- */

int mbsinit(const mbstate_t *ps) { return !ps || ps->__count == 0; }

size_t mbrtowc(wchar_t *pwc, const char *s, size_t n, mbstate_t *ps) {
  unsigned char c;
  (void)ps;
  if (!s) return 0;
  if (n == 0) return (size_t)-2;
  c = (unsigned char)*s;
  if (c >= 0x80) {
    errno = EILSEQ;
    return (size_t)-1;
  }
  if (pwc) *pwc = c;
  return c != 0;
}

size_t mbrlen(const char *s, size_t n, mbstate_t *ps) { return mbrtowc(NULL, s, n, ps); }

/* With no buffer, the length of the initial shift sequence (as for L'\0'). */
size_t wcrtomb(char *s, wchar_t wc, mbstate_t *ps) {
  (void)ps;
  if (!s) return 1;
  if (wc >= 0x80) {
    errno = EILSEQ;
    return (size_t)-1;
  }
  *s = (char)wc;
  return 1;
}

int mblen(const char *s, size_t n) {
  size_t r;
  if (!s) return 0;
  r = mbrtowc(NULL, s, n, NULL);
  return r == (size_t)-2 ? -1 : (int)r;
}

int mbtowc(wchar_t *pwc, const char *s, size_t n) {
  size_t r;
  if (!s) return 0; /* no shift states */
  r = mbrtowc(pwc, s, n, NULL);
  return r == (size_t)-2 ? -1 : (int)r;
}

int wctomb(char *s, wchar_t wc) {
  if (!s) return 0;
  return (int)wcrtomb(s, wc, NULL);
}

/* Without a destination, the length the whole conversion would have. */
size_t mbstowcs(wchar_t *d, const char *s, size_t n) {
  size_t i;
  for (i = 0; !d || i < n; ++i) {
    unsigned char c = (unsigned char)s[i];
    if (c >= 0x80) {
      errno = EILSEQ;
      return (size_t)-1;
    }
    if (d) d[i] = c;
    if (!c) break;
  }
  return i;
}

size_t wcstombs(char *d, const wchar_t *s, size_t n) {
  size_t i;
  for (i = 0; !d || i < n; ++i) {
    wchar_t c = s[i];
    if (c >= 0x80) {
      errno = EILSEQ;
      return (size_t)-1;
    }
    if (d) d[i] = (char)c;
    if (!c) break;
  }
  return i;
}

/* ---- numbers ---------------------------------------------------------- */

/* The wide conversions read the narrow ones' syntax, which is all ASCII:
   the ASCII prefix of S is copied to bytes, converted, and the end mapped
   back (a byte per character). */
static char *narrow_prefix(const wchar_t *s) {
  size_t n = 0;
  char *b;
  while (s[n] && s[n] < 0x80) ++n;
  b = malloc(n + 1);
  if (!b) return NULL;
  b[n] = 0;
  while (n--) b[n] = (char)s[n];
  return b;
}

#define WIDE_CONVERSION(type, name, narrow, ...)                   \
  type name(const wchar_t *s, wchar_t **end, ##__VA_ARGS__) {      \
    char *b = narrow_prefix(s), *e;                                \
    type v;                                                        \
    if (!b) {                                                      \
      errno = ENOMEM;                                              \
      if (end) *end = (wchar_t *)s;                                \
      return 0;                                                    \
    }                                                              \
    v = narrow;                                                    \
    if (end) *end = (wchar_t *)s + (e - b);                        \
    free(b);                                                       \
    return v;                                                      \
  }
WIDE_CONVERSION(long, wcstol, strtol(b, &e, base), int base)
WIDE_CONVERSION(unsigned long, wcstoul, strtoul(b, &e, base), int base)
WIDE_CONVERSION(long long, wcstoll, strtoll(b, &e, base), int base)
WIDE_CONVERSION(unsigned long long, wcstoull, strtoull(b, &e, base), int base)
WIDE_CONVERSION(double, wcstod, strtod(b, &e))
WIDE_CONVERSION(float, wcstof, strtof(b, &e))
WIDE_CONVERSION(long double, wcstold, strtold(b, &e))

/* The string conversions stop at the null (*src then NULL), after N
   characters (*src at the next), or at one that does not convert (*src
   at it, -1 with EILSEQ). Without a destination only the length counts. */
size_t mbsrtowcs(wchar_t *d, const char **src, size_t n, mbstate_t *ps) {
  const char *s = *src;
  size_t i;
  (void)ps;
  for (i = 0; !d || i < n; ++i) {
    unsigned char c = (unsigned char)s[i];
    if (c >= 0x80) {
      if (d) *src = s + i;
      errno = EILSEQ;
      return (size_t)-1;
    }
    if (d) d[i] = c;
    if (!c) {
      if (d) *src = NULL;
      return i;
    }
  }
  *src = s + i;
  return i;
}

size_t wcsrtombs(char *d, const wchar_t **src, size_t n, mbstate_t *ps) {
  const wchar_t *s = *src;
  size_t i;
  (void)ps;
  for (i = 0; !d || i < n; ++i) {
    wchar_t c = s[i];
    if (c >= 0x80) {
      if (d) *src = s + i;
      errno = EILSEQ;
      return (size_t)-1;
    }
    if (d) d[i] = (char)c;
    if (!c) {
      if (d) *src = NULL;
      return i;
    }
  }
  *src = s + i;
  return i;
}

intmax_t wcstoimax(const wchar_t *s, wchar_t **end, int base) { return wcstoll(s, end, base); }

uintmax_t wcstoumax(const wchar_t *s, wchar_t **end, int base) { return wcstoull(s, end, base); }

/* The "C" locale collates wide strings by their characters' values. */
int wcscoll(const wchar_t *a, const wchar_t *b) { return wcscmp(a, b); }

size_t wcsxfrm(wchar_t *d, const wchar_t *s, size_t n) {
  size_t len = wcslen(s);
  if (len < n) wmemcpy(d, s, len + 1);
  return len;
}
