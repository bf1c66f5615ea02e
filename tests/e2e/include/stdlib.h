/*
 * Declares memory allocation, program exit, number parsing, division, sorting and searching,
 * multibyte conversion and random numbers.
 */
#ifndef _KTEST_STDLIB_H
#define _KTEST_STDLIB_H
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1
/* Equal to the greatest int, so rand() + 1 can overflow; convert to a wider or floating type
   first. */
#define RAND_MAX 2147483647
/* The "C" locale's characters are single bytes. */
#define MB_CUR_MAX ((size_t)1)
void *malloc(size_t n);
void *calloc(size_t n, size_t size);
/* On failure the old block stays allocated, so keep the old pointer until the result has been
   checked. */
void *realloc(void *p, size_t n);
void free(void *p);
void abort(void);
void exit(int status);
int atexit(void (*function)(void));
int atoi(const char *s);
long atol(const char *s);
/* When end isn't null it receives the place where parsing stopped; end equal to s means that no
   number was found. */
long strtol(const char *s, char **end, int base);
unsigned long strtoul(const char *s, char **end, int base);
long long strtoll(const char *s, char **end, int base);
unsigned long long strtoull(const char *s, char **end, int base);
double strtod(const char *s, char **end);
float strtof(const char *s, char **end);
long double strtold(const char *s, char **end);
double atof(const char *s);
typedef struct {
  int quot, rem;
} div_t;
typedef struct {
  long quot, rem;
} ldiv_t;
typedef struct {
  long long quot, rem;
} lldiv_t;
div_t div(int n, int d);
ldiv_t ldiv(long n, long d);
lldiv_t lldiv(long long n, long long d);
long long atoll(const char *s);
void _Exit(int status);
/* Keeps a list apart from atexit's: quick_exit runs these functions, exit doesn't. */
int at_quick_exit(void (*function)(void));
void quick_exit(int status);
char *getenv(const char *name);
int abs(int x);
long labs(long x);
long long llabs(long long x);
/* The order of elements that compare equal is unspecified; add a tie-break to cmp if it matters. */
void qsort(void *base, size_t n, size_t size, int (*cmp)(const void *, const void *));
/* The array must already be sorted consistently with cmp, which gets the key as its first
   argument. */
void *bsearch(const void *key, const void *base, size_t n, size_t size, int (*cmp)(const void *, const void *));
int mblen(const char *s, size_t n);
int mbtowc(wchar_t *pwc, const char *s, size_t n);
int wctomb(char *s, wchar_t wc);
size_t mbstowcs(wchar_t *d, const char *s, size_t n);
size_t wcstombs(char *d, const wchar_t *s, size_t n);
int rand(void);
void srand(unsigned seed);
#ifdef __cplusplus
}
#endif
#endif
