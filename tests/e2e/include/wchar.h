/*
 * Declares the wide-character counterparts of the string, number-parsing and stream functions,
 * plus conversions between wide and multibyte text. The conversions take an mbstate_t, which
 * standard C uses to carry a partly read character from one call to the next. Counts are in wide
 * characters, not bytes, except where a function reads or writes multibyte text.
 */
#ifndef _KTEST_WCHAR_H
#define _KTEST_WCHAR_H
#include <stddef.h>
#include <stdarg.h>
#ifdef __cplusplus
extern "C" {
#endif
/* wchar_t is a 16-bit unsigned type on this target (<stddef.h>). */
typedef unsigned int wint_t;
#define WCHAR_MIN 0
#define WCHAR_MAX 65535
/* Outside wchar_t's range, so no wide character equals it. Keep fgetwc's result in a wint_t:
   stored in a wchar_t it would become 65535 and no longer compare equal to WEOF. */
#define WEOF 0xffffffffu
/* The "C" locale's characters are single bytes: a conversion keeps no state. */
typedef struct {
  int __count;
  unsigned int __value;
} mbstate_t;
#ifndef _KTEST_FILE_DECLARED
#define _KTEST_FILE_DECLARED
/* Shares its guard with <stdio.h>, so whichever header comes first makes the typedef. */
typedef struct _KFILE FILE;
#endif
size_t wcslen(const wchar_t *s);
wchar_t *wcscpy(wchar_t *d, const wchar_t *s);
wchar_t *wcsncpy(wchar_t *d, const wchar_t *s, size_t n);
wchar_t *wcscat(wchar_t *d, const wchar_t *s);
wchar_t *wcsncat(wchar_t *d, const wchar_t *s, size_t n);
int wcscmp(const wchar_t *a, const wchar_t *b);
int wcsncmp(const wchar_t *a, const wchar_t *b, size_t n);
wchar_t *wcschr(const wchar_t *s, wchar_t c);
wchar_t *wcsrchr(const wchar_t *s, wchar_t c);
wchar_t *wcsstr(const wchar_t *h, const wchar_t *n);
/* With 16-bit wide characters, n = 5 copies 10 bytes; don't pass a sizeof here. */
wchar_t *wmemcpy(wchar_t *d, const wchar_t *s, size_t n);
wchar_t *wmemmove(wchar_t *d, const wchar_t *s, size_t n);
wchar_t *wmemset(wchar_t *d, wchar_t c, size_t n);
int wmemcmp(const wchar_t *a, const wchar_t *b, size_t n);
wchar_t *wmemchr(const wchar_t *s, wchar_t c, size_t n);
size_t wcsspn(const wchar_t *s, const wchar_t *accept);
size_t wcscspn(const wchar_t *s, const wchar_t *reject);
wchar_t *wcspbrk(const wchar_t *s, const wchar_t *accept);
/* Unlike strtok, the position is kept in the caller's save pointer, so several strings can be
   split at once. */
wchar_t *wcstok(wchar_t *s, const wchar_t *delim, wchar_t **save);
long wcstol(const wchar_t *s, wchar_t **end, int base);
unsigned long wcstoul(const wchar_t *s, wchar_t **end, int base);
long long wcstoll(const wchar_t *s, wchar_t **end, int base);
unsigned long long wcstoull(const wchar_t *s, wchar_t **end, int base);
double wcstod(const wchar_t *s, wchar_t **end);
float wcstof(const wchar_t *s, wchar_t **end);
long double wcstold(const wchar_t *s, wchar_t **end);
wint_t btowc(int c);
int wctob(wint_t c);
int mbsinit(const mbstate_t *ps);
/* Standard error results are (size_t)-1 for an invalid sequence and (size_t)-2 for an incomplete
   one. Both are huge unsigned values, so test for them before using the result as a length. */
size_t mbrtowc(wchar_t *pwc, const char *s, size_t n, mbstate_t *ps);
size_t wcrtomb(char *s, wchar_t wc, mbstate_t *ps);
size_t mbrlen(const char *s, size_t n, mbstate_t *ps);
/* Takes the address of the source pointer because, when d isn't null, the call moves it to where
   conversion stopped, or sets it to null at the end of the string. */
size_t mbsrtowcs(wchar_t *d, const char **src, size_t n, mbstate_t *ps);
size_t wcsrtombs(char *d, const wchar_t **src, size_t n, mbstate_t *ps);
wint_t fputwc(wchar_t c, FILE *f);
wint_t putwc(wchar_t c, FILE *f);
wint_t putwchar(wchar_t c);
int fputws(const wchar_t *s, FILE *f);
wint_t fgetwc(FILE *f);
wint_t getwc(FILE *f);
wint_t getwchar(void);
wchar_t *fgetws(wchar_t *s, int n, FILE *f);
wint_t ungetwc(wint_t c, FILE *f);
int wcscoll(const wchar_t *a, const wchar_t *b);
size_t wcsxfrm(wchar_t *d, const wchar_t *s, size_t n);
/* Differs from snprintf when the text doesn't fit: the standard result is negative, not the length
   needed. */
int swprintf(wchar_t *buf, size_t n, const wchar_t *fmt, ...);
int vswprintf(wchar_t *buf, size_t n, const wchar_t *fmt, va_list ap);
int wprintf(const wchar_t *fmt, ...);
int fwprintf(FILE *f, const wchar_t *fmt, ...);
int vwprintf(const wchar_t *fmt, va_list ap);
int vfwprintf(FILE *f, const wchar_t *fmt, va_list ap);
int swscanf(const wchar_t *s, const wchar_t *fmt, ...);
int vswscanf(const wchar_t *s, const wchar_t *fmt, va_list ap);
int fwscanf(FILE *f, const wchar_t *fmt, ...);
int vfwscanf(FILE *f, const wchar_t *fmt, va_list ap);
int wscanf(const wchar_t *fmt, ...);
int vwscanf(const wchar_t *fmt, va_list ap);
/* A positive mode asks for wide orientation, a negative one for byte orientation, and 0 only
   queries. */
int fwide(FILE *f, int mode);
/* Declared at file scope so that wcsftime's parameter names the same type as <time.h>; otherwise
   the structure would be local to the prototype. */
struct tm;
size_t wcsftime(wchar_t *s, size_t max, const wchar_t *fmt, const struct tm *tm);
#ifdef __cplusplus
}
#endif
#endif
