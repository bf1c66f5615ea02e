/* <wchar.h> basics on 16-bit wide characters. */
#include <stddef.h>
#include <stdio.h>
#include <wchar.h>
#ifdef __GLIBC__
/* The reference build: the GNU C library's wide functions take 32-bit
   characters, this target's wchar_t has 16 bits (-fshort-wchar), so the
   reference results come from these plain definitions. */
static size_t ref_wcslen(const wchar_t *s) { size_t n = 0; while (s[n]) ++n; return n; }
/* The assignment is also the loop test, so the terminator is copied before the loop ends. */
static wchar_t *ref_wcscpy(wchar_t *d, const wchar_t *s) { size_t i = 0; while ((d[i] = s[i]) != 0) ++i; return d; }
/* Pads with zeros up to n, but writes no terminator when s has n or more characters. */
static wchar_t *ref_wcsncpy(wchar_t *d, const wchar_t *s, size_t n) { size_t i = 0; for (; i < n && s[i]; ++i) d[i] = s[i]; for (; i < n; ++i) d[i] = 0; return d; }
static wchar_t *ref_wcscat(wchar_t *d, const wchar_t *s) { ref_wcscpy(d + ref_wcslen(d), s); return d; }
/* Returns exactly -1, 0 or 1. main prints this number itself, not just its sign, so other
   magnitudes would change the output. */
static int ref_wcscmp(const wchar_t *a, const wchar_t *b) { while (*a && *a == *b) ++a, ++b; return *a < *b ? -1 : *a > *b; }
/* Stops after equal terminators, so neither string is read past its end when n is larger. */
static int ref_wcsncmp(const wchar_t *a, const wchar_t *b, size_t n) { for (; n; --n, ++a, ++b) { if (*a != *b) return *a < *b ? -1 : 1; if (!*a) break; } return 0; }
/* The match is tested before the end, so searching for 0 finds the terminator. */
static wchar_t *ref_wcschr(const wchar_t *s, wchar_t c) { for (;; ++s) { if (*s == c) return (wchar_t *)s; if (!*s) return 0; } }
static wchar_t *ref_wcsrchr(const wchar_t *s, wchar_t c) { const wchar_t *f = 0; for (;; ++s) { if (*s == c) f = s; if (!*s) return (wchar_t *)f; } }
/* An empty needle matches at the start. Near the end of h the comparison stops at its terminator,
   so a longer needle does not read beyond it. */
static wchar_t *ref_wcsstr(const wchar_t *h, const wchar_t *n) { size_t l = ref_wcslen(n); if (!l) return (wchar_t *)h; for (; *h; ++h) if (ref_wcsncmp(h, n, l) == 0) return (wchar_t *)h; return 0; }
static wchar_t *ref_wmemset(wchar_t *d, wchar_t c, size_t n) { size_t i; for (i = 0; i < n; ++i) d[i] = c; return d; }
/* Copies upward when d is below s and downward otherwise, so overlapping characters are read
   before they are overwritten. */
static wchar_t *ref_wmemmove(wchar_t *d, const wchar_t *s, size_t n) { size_t i; if (d < s) for (i = 0; i < n; ++i) d[i] = s[i]; else for (i = n; i > 0; --i) d[i - 1] = s[i - 1]; return d; }
static int ref_wmemcmp(const wchar_t *a, const wchar_t *b, size_t n) { size_t i; for (i = 0; i < n; ++i) if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1; return 0; }
/* These macros follow both the header and the definitions, so only the calls below are redirected. */
#define wcslen ref_wcslen
#define wcscpy ref_wcscpy
#define wcsncpy ref_wcsncpy
#define wcscat ref_wcscat
#define wcscmp ref_wcscmp
#define wcsncmp ref_wcsncmp
#define wcschr ref_wcschr
#define wcsrchr ref_wcsrchr
#define wcsstr ref_wcsstr
#define wmemset ref_wmemset
#define wmemmove ref_wmemmove
#define wmemcmp ref_wmemcmp
#endif

static void show(const char *what, const wchar_t *s) {
  printf("%s:", what);
  /* Prints character codes as numbers, so the output needs no wide stream or locale. */
  for (; *s; ++s) printf(" %u", (unsigned)*s);
  printf("\n");
}

int main(void) {
  wchar_t buf[32], other[32];
  const wchar_t *text = L"wide \u00e9t\u00e9 text";
  printf("sizeof(wchar_t) %u len %u\n", (unsigned)sizeof(wchar_t), (unsigned)wcslen(text));
  wcscpy(buf, text);
  show("copy", buf);
  wcscat(buf, L"!!");
  show("cat", buf);
  wcsncpy(other, L"abc", 5);
  printf("ncpy pads: %u %u %u\n", (unsigned)other[2], (unsigned)other[3], (unsigned)other[4]);
  printf("cmp %d %d %d %d\n", wcscmp(L"abc", L"abd"), wcscmp(L"b", L"a"), wcscmp(L"same", L"same"),
         wcscmp(L"\u00ff", L"a"));
  printf("ncmp %d %d\n", wcsncmp(L"abcX", L"abcY", 3), wcsncmp(L"abcX", L"abcY", 4));
  /* In the 13 characters of text, 't' is first at 6 and last at 12, and "text" starts at 9. */
  printf("chr %d rchr %d str %d none %d\n", (int)(wcschr(text, L't') - text), (int)(wcsrchr(text, L't') - text),
         (int)(wcsstr(text, L"text") - text), wcschr(text, L'z') == 0);
  /* wmemset writes no terminator, so one is stored before show walks the array. */
  wmemset(other, L'x', 4);
  other[4] = 0;
  show("memset", other);
  /* Source and destination overlap by four characters; "wide " moves up by one over the first
     accented letter, and the first 'w' appears twice. */
  wmemmove(buf + 1, buf, 5);
  show("memmove", buf);
  printf("memcmp %d\n", wmemcmp(buf, buf + 1, 3) != 0);
  printf("WCHAR_MAX %u\n", (unsigned)WCHAR_MAX);
  return 0;
}
