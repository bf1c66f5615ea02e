/* The small C library of the end-to-end tests, compiled by korvoyorcf
   itself: the stdio, string, stdlib and ctype functions the test programs
   use, over Linux system calls made by the start file's __ksyscall.  Its
   formatted output (printf family) is in klib_printf.c. */
/* Helpers have external linkage under a __k_ prefix: a static routine
   called by one declared earlier ends the compiler with a crash today
   (corpus/bug_saved_static.c). */
#include <ctype.h>
#include <errno.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "klib_stream.h"

int errno;

/* ---- streams ---------------------------------------------------------- */

static struct _KFILE kstdin = {0, 0, 0, __K_READ, 0, 0, -1, 0};
static struct _KFILE kstdout = {1, 0, 0, __K_WRITE, 0, 0, -1, &kstdin};
static struct _KFILE kstderr = {2, 0, 1, __K_WRITE, 0, 0, -1, &kstdout};
FILE *stdin = &kstdin;
FILE *stdout = &kstdout;
FILE *stderr = &kstderr;
struct _KFILE *__k_streams = &kstderr;

int __k_write_all(int fd, const char *p, int n) {
  while (n > 0) {
    int w = __ksyscall(SYS_WRITE, fd, (int)p, n, 0);
    if (w < 0) {
      errno = -w;
      return -1;
    }
    if (w == 0) return -1;
    p += w;
    n -= w;
  }
  return 0;
}

int fflush(FILE *f) {
  int result = 0;
  if (!f) {
    for (f = __k_streams; f; f = f->next)
      if (fflush(f)) result = EOF;
    return result;
  }
  if (f->len > 0 && __k_write_all(f->fd, f->buf, f->len) != 0) {
    f->flags |= __K_ERR;
    result = EOF;
  }
  f->len = 0;
  return result;
}

int __k_orient(FILE *f, int mode) {
  if (!(f->flags & (__K_WIDE | __K_NARROW)) && mode != 0) f->flags |= mode > 0 ? __K_WIDE : __K_NARROW;
  return f->flags & __K_WIDE ? 1 : f->flags & __K_NARROW ? -1 : 0;
}

/* On a wide stream the byte functions fail and leave it as it was, as the
   GNU C library does: fputs, fwrite and the printf family answer EOF, 0
   and -1; fputc answers its byte but writes nothing. */
int fputc(int c, FILE *f) {
  if (__k_orient(f, -1) > 0) return c & 255;
  return __k_putc(c, f);
}

int __k_putc(int c, FILE *f) {
  if (!(f->flags & __K_WRITE)) {
    f->flags |= __K_ERR;
    errno = 9; /* EBADF */
    return EOF;
  }
  f->rpos = f->rlen = 0;
  if (f->len == (int)sizeof f->buf && fflush(f)) return EOF;
  f->buf[f->len++] = (char)c;
  if ((f->line_buffered == __K_UNBUFFERED || (c == '\n' && f->line_buffered)) && fflush(f)) return EOF;
  return c & 255;
}

int putc(int c, FILE *f) { return fputc(c, f); }
int putchar(int c) { return fputc(c, stdout); }

int fputs(const char *s, FILE *f) {
  if (__k_orient(f, -1) > 0) return EOF;
  while (*s)
    if (__k_putc(*s++, f) == EOF) return EOF;
  return 1;
}

/* The count of bytes written, as the GNU C library answers. */
int puts(const char *s) {
  size_t n = strlen(s) + 1;
  if (fputs(s, stdout) == EOF || fputc('\n', stdout) == EOF) return EOF;
  return n > 0x7fffffff ? 0x7fffffff : (int)n;
}

size_t fwrite(const void *p, size_t size, size_t n, FILE *f) {
  const char *c = (const char *)p;
  size_t total = size * n, i;
  if (total == 0 || __k_orient(f, -1) > 0) return 0;
  for (i = 0; i < total; ++i)
    if (__k_putc(c[i], f) == EOF) return i / size;
  return n;
}

/* ---- process ---------------------------------------------------------- */

void __krun_exit_handlers(void);

void exit(int status) {
  /* What the program registered at exit and the destructor sections
     (kcxxrt.c and the start file). */
  __krun_exit_handlers();
  fflush(0);
  for (;;) __ksyscall(SYS_EXIT_GROUP, status, 0, 0, 0);
}

/* No handlers and no flushing: what the streams hold is lost. */
void _Exit(int status) {
  for (;;) __ksyscall(SYS_EXIT_GROUP, status, 0, 0, 0);
}

/* What at_quick_exit registered, which quick_exit runs newest first
   before it ends the process as _Exit does (exit's handlers do not run). */
enum { QUICK_EXIT_HANDLERS = 32 };
static void (*quick_exit_handlers[QUICK_EXIT_HANDLERS])(void);
static int quick_exit_count;

int at_quick_exit(void (*function)(void)) {
  if (quick_exit_count == QUICK_EXIT_HANDLERS) return -1;
  quick_exit_handlers[quick_exit_count++] = function;
  return 0;
}

void quick_exit(int status) {
  while (quick_exit_count > 0) quick_exit_handlers[--quick_exit_count]();
  _Exit(status);
}

void __kassert_fail(const char *expr, const char *file, int line) {
  char digits[12];
  int n = 0;
  unsigned u = line < 0 ? 0u : (unsigned)line;
  do digits[n++] = (char)('0' + u % 10); while ((u /= 10) != 0);
  fputs(file, stderr);
  fputc(':', stderr);
  while (n > 0) fputc(digits[--n], stderr);
  fputs(": assertion failed: ", stderr);
  fputs(expr, stderr);
  fputc('\n', stderr);
  abort();
}

/* The program's environment: "NAME=value" strings (the start file keeps
   them). A name with '=' names no variable. */
extern char *__k_environ[];

char *getenv(const char *name) {
  size_t n = strlen(name);
  char **e;
  if (n == 0 || strchr(name, '=')) return NULL;
  for (e = __k_environ; *e; ++e)
    if (strncmp(*e, name, n) == 0 && (*e)[n] == '=') return *e + n + 1;
  return NULL;
}

/* ---- memory: first fit over a static arena ---------------------------- */

/* Blocks are 16-byte aligned, as vector data needs (and the GNU C
   library gives). A request the arena cannot hold is NULL with ENOMEM. */
#define ARENA_BYTES (16 * 1024 * 1024)
static double arena_words[ARENA_BYTES / sizeof(double)] __attribute__((aligned(16)));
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
  if (n > ARENA_BYTES) {
    errno = ENOMEM;
    return 0;
  }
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
  if (arena_used + sizeof(struct block) + n > ARENA_BYTES) {
    errno = ENOMEM;
    return 0;
  }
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
  if (size && n > (size_t)-1 / size) {
    errno = ENOMEM;
    return 0;
  }
  p = malloc(n * size);
  if (p) memset(p, 0, n * size);
  return p;
}

void *realloc(void *p, size_t n) {
  void *q;
  struct block *b;
  if (!p) return malloc(n);
  /* To nothing: the block is freed (the GNU C library's answer). */
  if (n == 0) {
    free(p);
    return 0;
  }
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

/* The strtol and strtod families are in klib_strto.c. */
int atoi(const char *s) { return (int)strtol(s, 0, 10); }
long atol(const char *s) { return strtol(s, 0, 10); }
long long atoll(const char *s) { return strtoll(s, 0, 10); }

/* C99 division truncates toward zero: the quotient and remainder are the
   operators'. */
div_t div(int n, int d) {
  div_t r;
  r.quot = n / d;
  r.rem = n % d;
  return r;
}

ldiv_t ldiv(long n, long d) {
  ldiv_t r;
  r.quot = n / d;
  r.rem = n % d;
  return r;
}

lldiv_t lldiv(long long n, long long d) {
  lldiv_t r;
  r.quot = n / d;
  r.rem = n % d;
  return r;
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

size_t strspn(const char *s, const char *accept) {
  size_t n = 0;
  while (s[n] && strchr(accept, s[n])) ++n;
  return n;
}

size_t strcspn(const char *s, const char *reject) {
  size_t n = 0;
  while (s[n] && !strchr(reject, s[n])) ++n;
  return n;
}

char *strpbrk(const char *s, const char *accept) {
  s += strcspn(s, accept);
  return *s ? (char *)s : NULL;
}

/* The position strtok goes on from; NULL once the string is used up. */
static char *strtok_next;

char *strtok(char *s, const char *delim) {
  char *token;
  if (!s) s = strtok_next;
  if (!s) return NULL;
  s += strspn(s, delim);
  if (!*s) {
    strtok_next = NULL;
    return NULL;
  }
  token = s;
  s += strcspn(s, delim);
  if (*s) *s++ = 0;
  else s = NULL;
  strtok_next = s;
  return token;
}

/* The "C" locale collates by byte values: the transformed string is the
   string. */
int strcoll(const char *a, const char *b) { return strcmp(a, b); }

size_t strxfrm(char *d, const char *s, size_t n) {
  size_t len = strlen(s);
  if (len < n) memcpy(d, s, len + 1);
  return len;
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
int isblank(int c) { return c == ' ' || c == '\t'; }
int isprint(int c) { return c >= 32 && c < 127; }
int isgraph(int c) { return c > 32 && c < 127; }
int iscntrl(int c) { return (c >= 0 && c < 32) || c == 127; }
int ispunct(int c) { return isgraph(c) && !isalnum(c); }
int toupper(int c) { return islower(c) ? c - 'a' + 'A' : c; }
int tolower(int c) { return isupper(c) ? c - 'A' + 'a' : c; }
