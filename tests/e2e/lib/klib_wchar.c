/* <wchar.h> basics of the end-to-end tests' C library: wide strings and
   arrays, and the single-byte conversions of the "C" locale (ASCII). */
#include <stddef.h>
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
