/* More of <wchar.h> and <wctype.h> in the "C" locale: mbsrtowcs and
   wcsrtombs (where they stop and what *src becomes), wcstof and wcstold,
   wide characters written to and read from a file (a character with no
   byte is written as '?', a byte with no character ends reading with
   EILSEQ) and pushed back, wcscoll and wcsxfrm, and the wide classes and
   cases, by name too. */
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <wctype.h>
#ifdef __GLIBC__
/* The reference build: the GNU C library's wide functions take 32-bit
   characters, the program's wchar_t has 16 bits (-fshort-wchar, as this
   target's), so its calls go through 32-bit copies of their wide data. */
typedef unsigned int W32;
static size_t len16(const wchar_t *s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}
/* The caller owns the buffer, which must have room for the string and its terminator. The helpers
   pass arrays of 64. */
static wchar_t *ws32(const wchar_t *s, W32 *d) {
  size_t i, n = len16(s) + 1;
  for (i = 0; i < n; ++i) d[i] = s[i];
  return (wchar_t *)d;
}
/* src goes straight to the library because narrow strings need no copy, so its update of *src is
   already right for the caller. */
static size_t k_mbsrtowcs(wchar_t *d, const char **src, size_t n, mbstate_t *st) {
  W32 t[64];
  size_t i, r = mbsrtowcs(d ? (wchar_t *)t : 0, src, n, st);
  if (d)
    for (i = 0; i < n && i < 64; ++i) d[i] = (wchar_t)t[i];
  return r;
}
/* The library moves s32 along the copy, and the same offset is then applied to the caller's
   pointer. Null, meaning the terminator was converted, is passed on. A counting call with null d
   leaves the position where it was. */
static size_t k_wcsrtombs(char *d, const wchar_t **src, size_t n, mbstate_t *st) {
  W32 t[64];
  const wchar_t *s32 = ws32(*src, t);
  size_t r = wcsrtombs(d, &s32, n, st);
  *src = s32 ? *src + ((const W32 *)s32 - t) : 0;
  return r;
}
static float k_wcstof(const wchar_t *s, wchar_t **end) {
  W32 t[64];
  wchar_t *e;
  float v = wcstof(ws32(s, t), &e);
  *end = (wchar_t *)s + ((W32 *)e - t);
  return v;
}
static long double k_wcstold(const wchar_t *s, wchar_t **end) {
  W32 t[64];
  wchar_t *e;
  long double v = wcstold(ws32(s, t), &e);
  *end = (wchar_t *)s + ((W32 *)e - t);
  return v;
}
static int k_wcscoll(const wchar_t *a, const wchar_t *b) {
  W32 t[64], u[64];
  return wcscoll(ws32(a, t), ws32(b, u));
}
static size_t k_wcsxfrm(wchar_t *d, const wchar_t *s, size_t n) {
  W32 t[64], u[64];
  size_t i, r = wcsxfrm(d ? (wchar_t *)u : 0, ws32(s, t), n);
  /* r excludes the terminator, so i <= r copies it too, while i < n respects a shorter
     destination. */
  for (i = 0; d && i < n && i <= r; ++i) d[i] = (wchar_t)u[i];
  return r;
}
static int k_fputws(const wchar_t *s, FILE *f) {
  W32 t[64];
  return fputws(ws32(s, t), f);
}
static wchar_t *k_fgetws(wchar_t *s, int n, FILE *f) {
  W32 t[64];
  int i;
  wchar_t *r = fgetws((wchar_t *)t, n, f);
  if (!r) return 0;
  /* The test looks at the element before i, so the terminator itself is copied and the loop then
     stops. Elements of t behind it were not written by fgetws. */
  for (i = 0; i < n && (i == 0 || t[i - 1]); ++i) s[i] = (wchar_t)t[i];
  return s;
}
#define mbsrtowcs k_mbsrtowcs
#define wcsrtombs k_wcsrtombs
#define wcstof k_wcstof
#define wcstold k_wcstold
#define wcscoll k_wcscoll
#define wcsxfrm k_wcsxfrm
#define fputws k_fputws
#define fgetws k_fgetws
#define wcslen len16
#endif

/* A file of its own: the corpus runs at several levels side by side. */
static char path[L_tmpnam];

static void show(const char *what, const wchar_t *s, size_t n) {
  size_t i;
  printf("%s:", what);
  for (i = 0; i < n; ++i) printf(" %x", (unsigned)s[i]);
  printf("\n");
}

static void strings(void) {
  wchar_t w[8];
  char b[8];
  mbstate_t st;
  const char *src = "abc";
  const char *bad = "ab\x80z";
  const wchar_t *wsrc = L"xyz";
  size_t r;
  memset(&st, 0, sizeof st);
  /* src becomes null once the terminator has been converted, and otherwise points at the first
     byte not converted. */
  r = mbsrtowcs(w, &src, 8, &st);
  printf("mbsrtowcs %d done %d", (int)r, src == NULL);
  show("", w, 4);
  src = "abcdef";
  r = mbsrtowcs(w, &src, 2, &st);
  /* Counting with a null destination does not move src, so src can be printed in the same call:
     the rest is "cdef" and the count 4. */
  printf("short %d rest [%s] count %d\n", (int)r, src, (int)mbsrtowcs(NULL, &src, 0, &st));
  errno = 0;
  r = mbsrtowcs(w, &bad, 8, &st);
  printf("bad %d %d\n", (int)r, errno == EILSEQ);
  memset(b, '#', sizeof b);
  r = wcsrtombs(b, &wsrc, 8, &st);
  printf("wcsrtombs %d done %d [%s]\n", (int)r, wsrc == NULL, b);
  wsrc = L"uvwxyz";
  /* Three bytes fill the limit without a terminator, leaving wsrc at "xyz". */
  r = wcsrtombs(b, &wsrc, 3, &st);
  printf("short %d rest %d count %d\n", (int)r, (int)wcslen(wsrc), (int)wcsrtombs(NULL, &wsrc, 0, &st));
  wsrc = L"a\x00e9";
  errno = 0;
  printf("bad %d %d\n", (int)wcsrtombs(b, &wsrc, 8, &st), errno == EILSEQ);
  r = wcsxfrm(w, L"coll", 8);
  /* Only the sign of an unequal comparison is defined, so those are reduced to true or false.
     Equal strings must give exactly 0. */
  printf("coll %d %d %d %d xfrm %d", wcscoll(L"abc", L"abd") < 0, wcscoll(L"\x263a", L"z") > 0,
         wcscoll(L"same", L"same"), wcscoll(L"b", L"a") > 0, (int)r);
  show("", w, r + 1);
  printf("xfrm length %d\n", (int)wcsxfrm(NULL, L"length", 0));
}

static void reals(void) {
  /* The third text lies just above the largest float and rounds to infinity, and 1e-50 is too
     small for one. Both are in range for long double, so the two conversions differ. */
  static const wchar_t *const texts[] = {L"  1.5e3x", L"-0x1p-2", L"3.4028236e38", L"1e-50", L"nan(1)", L"\x00e9"};
  unsigned i;
  for (i = 0; i < sizeof texts / sizeof *texts; ++i) {
    wchar_t *e1, *e2;
    float f;
    long double ld;
    errno = 0;
    f = wcstof(texts[i], &e1);
    printf("wcstof %u: %g end %d errno %d", i, f, (int)(e1 - texts[i]), errno);
    ld = wcstold(texts[i], &e2);
    printf(" | wcstold %.17g end %d\n", (double)ld, (int)(e2 - texts[i]));
  }
}

static void streams(void) {
  /* tmpnam fills the shared path, which the later fopen calls and the final remove use. */
  FILE *f = fopen(tmpnam(path), "w");
  char line[32];
  wchar_t w[16];
  wint_t c1, c2, c3;
  int e;
  c1 = fputwc(L'A', f);
  c2 = fputwc(0xe9, f);
  printf("fputwc %x %x", (unsigned)c1, (unsigned)c2);
  /* The literal is split because c is a hex digit and would otherwise become part of the \x263a
     escape. */
  printf(" fputws %d\n", fputws(L"b\x263a" L"c\nnext\n", f) >= 0);
  fclose(f);
  f = fopen(path, "r");
  /* A newly opened stream has no orientation, so the line written as wide characters can be read
     back here as bytes. */
  printf("bytes [%s]", fgets(line, sizeof line, f));
  fclose(f);
  f = fopen(path, "r");
  c1 = fgetwc(f);
  c2 = getwc(f);
  printf(" wide: %x %x", (unsigned)c1, (unsigned)c2);
  fgetws(w, 16, f);
  show(" rest", w, wcslen(w) + 1);
  /* A limit of 3 includes the terminator, so this takes "ne" of "next" and leaves the rest in the
     stream. */
  fgetws(w, 3, f);
  show("short", w, 3);
  /* The pushed back character is returned by the next read, before the remaining "xt". Pushing
     back WEOF is refused and changes nothing. */
  c1 = ungetwc(L'Q', f);
  c2 = fgetwc(f);
  printf("ungetwc %x %x unget none %d\n", (unsigned)c1, (unsigned)c2, ungetwc(WEOF, f) == WEOF);
  fclose(f);
  f = fopen(path, "w");
  fputs("x\xe9y\n", f);
  fclose(f);
  f = fopen(path, "r");
  errno = 0;
  c1 = fgetwc(f);
  c2 = fgetwc(f);
  /* Saved before the third read, which could change errno. The error indicator that ferror reports
     stays set until it is cleared or the file closed. */
  e = errno;
  c3 = fgetwc(f);
  printf("read %x %x %d %x error %d\n", (unsigned)c1, (unsigned)c2, e == EILSEQ, (unsigned)c3, ferror(f) != 0);
  fclose(f);
  f = fopen(path, "r");
  printf("fgetws bad %d\n", fgetws(w, 16, f) == NULL);
  fclose(f);
  remove(path);
}

static void classes(void) {
  static const unsigned chars[] = {'A', 'z', '5', ' ', '\t', '\n', '!', 0x7f, 'f', 0xe9, 0xc9, 0xa0, 0x3b1, 0x2000};
  static const char *const names[] = {"alnum", "alpha", "blank", "cntrl", "digit", "graph",
                                      "lower", "print", "punct", "space", "upper", "xdigit", "bogus"};
  unsigned i, j;
  for (i = 0; i < sizeof chars / sizeof *chars; ++i) {
    wint_t c = chars[i];
    /* The class functions return any nonzero value for true, so !! brings each to one digit. */
    printf("%4x: %d%d%d%d%d%d%d%d%d%d%d%d %x %x |", chars[i], !!iswalnum(c), !!iswalpha(c), !!iswblank(c),
           !!iswcntrl(c), !!iswdigit(c), !!iswgraph(c), !!iswlower(c), !!iswprint(c), !!iswpunct(c),
           !!iswspace(c), !!iswupper(c), !!iswxdigit(c), (unsigned)towlower(c), (unsigned)towupper(c));
    /* names follows the order of the calls above, so the two rows of digits can be compared place
       by place. The extra "bogus" has no class and adds a final 0. */
    for (j = 0; j < sizeof names / sizeof *names; ++j) printf("%d", !!iswctype(c, wctype(names[j])));
    printf(" %x %x\n", (unsigned)towctrans(c, wctrans("toupper")), (unsigned)towctrans(c, wctrans("tolower")));
  }
  printf("unknown %d %d\n", wctype("bogus") == 0, wctrans("tobogus") == 0);
}

int main(void) {
  strings();
  reals();
  streams();
  classes();
  return 0;
}
