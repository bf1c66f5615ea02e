/* The "C" locale's multibyte conversions (<stdlib.h> and <wchar.h>), the
   wide number conversions, wcstok and the span functions, swprintf, and
   printf's %ls and %lc: ASCII converts, any other byte or character is
   EILSEQ. */
#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#ifdef __GLIBC__
/* The reference build: the GNU C library's wide functions take 32-bit
   characters, the program's wchar_t has 16 bits (-fshort-wchar, as this
   target's), so its calls go through 32-bit copies of their wide data. */
typedef unsigned int W32;
/* Widens n elements by value. Under -fshort-wchar a wchar_t is an unsigned 16-bit unit, so 0xe9 or
   0x263a keeps its value and no sign spreads into the upper half. */
static W32 *to32(const wchar_t *s, W32 *d, size_t n) {
  size_t i;
  for (i = 0; i < n; ++i) d[i] = s[i];
  return d;
}
static void from32(const W32 *s, wchar_t *d, size_t n) {
  size_t i;
  for (i = 0; i < n; ++i) d[i] = (wchar_t)s[i];
}
static size_t len16(const wchar_t *s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}
/* A 32-bit copy of a wide string argument; four live at a time. */
static wchar_t *ws32(const wchar_t *s) {
  /* The buffers rotate, so a fifth call overwrites the result of the first. Each holds 128
     characters including the terminator, which bounds the strings that may be passed. */
  static W32 bufs[4][128];
  static int next;
  W32 *b = bufs[next++ & 3];
  /* Null stays null, so a null %ls argument or a null wcstok delimiter reaches the library as it
     was. The slot has already been taken by then. */
  if (!s) return 0;
  return (wchar_t *)to32(s, b, len16(s) + 1);
}
/* Helpers of the program itself (lib_wchar.c compares them). */
static wchar_t *k_wmemset(wchar_t *d, wchar_t c, size_t n) {
  size_t i;
  for (i = 0; i < n; ++i) d[i] = c;
  return d;
}
static int k_mbtowc(wchar_t *pwc, const char *s, size_t n) {
  W32 w;
  /* The library stores 32 bits through this pointer. Handing it pwc directly would overwrite the
     wchar_t next to the caller's. */
  int r = mbtowc(pwc ? (wchar_t *)&w : 0, s, n);
  /* Zero counts as success, since it reports a converted null character. On -1 the caller's value
     stays untouched, which lets the test see whether anything was stored. */
  if (pwc && r >= 0) *pwc = (wchar_t)w;
  return r;
}
static size_t k_mbrtowc(wchar_t *pwc, const char *s, size_t n, mbstate_t *st) {
  W32 w;
  size_t r = mbrtowc(pwc ? (wchar_t *)&w : 0, s, n, st);
  /* The error results are the two largest size_t values, (size_t)-1 for a bad byte and (size_t)-2
     for an incomplete character. This comparison excludes both. */
  if (pwc && r < (size_t)-2) *pwc = (wchar_t)w;
  return r;
}
static size_t k_mbstowcs(wchar_t *d, const char *s, size_t n) {
  W32 t[64];
  size_t r;
  if (!d) return mbstowcs(0, s, n);
  /* Loading the caller's array first means that elements the library leaves alone come back
     unchanged from from32. With "abc" and n = 8, t[0] to t[3] are written and the fifth element is
     still 0x5555. n must not exceed 64. */
  to32(d, t, n);
  r = mbstowcs((wchar_t *)t, s, n);
  from32(t, d, n);
  return r;
}
static size_t k_wcstombs(char *d, const wchar_t *s, size_t n) { return wcstombs(d, ws32(s), n); }
/* Both copies have one element per character, so the distance to the end pointer in 32-bit units
   is also the index in the caller's string: " -123xyz" in base 10 ends at 5 in both. A null end is
   accepted. */
#define WIDE_INTEGER(type, name)                                      \
  static type k_##name(const wchar_t *s, wchar_t **end, int base) { \
    wchar_t *s32 = ws32(s), *e;                                      \
    type v = name(s32, &e, base);                                    \
    if (end) *end = (wchar_t *)s + ((W32 *)e - (W32 *)s32);          \
    return v;                                                        \
  }
WIDE_INTEGER(long, wcstol)
WIDE_INTEGER(unsigned long, wcstoul)
WIDE_INTEGER(long long, wcstoll)
WIDE_INTEGER(unsigned long long, wcstoull)
static double k_wcstod(const wchar_t *s, wchar_t **end) {
  wchar_t *s32 = ws32(s), *e;
  double v = wcstod(s32, &e);
  if (end) *end = (wchar_t *)s + ((W32 *)e - (W32 *)s32);
  return v;
}
/* Tokenising runs on a static 32-bit copy that lasts between calls. A call with null s continues
   that copy and does not read *save, so one string has to be finished before another is started. */
static wchar_t *k_wcstok(wchar_t *s, const wchar_t *delim, wchar_t **save) {
  static W32 text[128];
  static wchar_t *base16;
  static size_t size;
  static W32 *save32;
  W32 *r;
  if (s) {
    base16 = s;
    size = len16(s) + 1;
    to32(s, text, size);
  }
  r = (W32 *)wcstok(s ? (wchar_t *)text : 0, ws32(delim), (wchar_t **)&save32);
  /* wcstok ends a token by writing a terminator into the text. Copying everything back puts the
     same terminators into the caller's array, so a returned token can be read there as a string. */
  from32(text, base16, size);
  *save = save32 ? base16 + (save32 - text) : 0;
  return r ? base16 + (r - text) : 0;
}
static size_t k_wcsspn(const wchar_t *s, const wchar_t *a) { return wcsspn(ws32(s), ws32(a)); }
static size_t k_wcscspn(const wchar_t *s, const wchar_t *a) { return wcscspn(ws32(s), ws32(a)); }
static wchar_t *k_wcspbrk(const wchar_t *s, const wchar_t *a) {
  W32 *s32 = (W32 *)ws32(s), *r = (W32 *)wcspbrk((wchar_t *)s32, ws32(a));
  return r ? (wchar_t *)s + (r - s32) : 0;
}
/* Wide strings among the variable arguments cannot be converted here, as their types are known
   only from the format. Callers wrap them in WS. The buffer is preloaded from buf, so unwritten
   elements survive the copy back. */
static int k_swprintf(wchar_t *buf, size_t n, const wchar_t *fmt, ...) {
  W32 t[128];
  va_list ap;
  int r;
  to32(buf, t, n);
  va_start(ap, fmt);
  r = vswprintf((wchar_t *)t, n, ws32(fmt), ap);
  va_end(ap);
  from32(t, buf, n);
  return r;
}
/* These names are redirected after the helpers are defined. Earlier, the calls inside the helpers
   would have expanded to the helpers themselves instead of reaching the library. */
#define wmemset k_wmemset
#define wcslen len16
#define mbtowc k_mbtowc
#define mbrtowc k_mbrtowc
#define mbstowcs k_mbstowcs
#define wcstombs k_wcstombs
#define wcstol k_wcstol
#define wcstoul k_wcstoul
#define wcstoll k_wcstoll
#define wcstoull k_wcstoull
#define wcstod k_wcstod
#define wcstok k_wcstok
#define wcsspn k_wcsspn
#define wcscspn k_wcscspn
#define wcspbrk k_wcspbrk
#define swprintf k_swprintf
#define WS(s) ws32(s)
#else
#define WS(s) (s)
#endif

/* Prints exactly n elements and does not stop at a terminator, so callers can also show what lies
   behind one. */
static void show(const char *what, const wchar_t *s, size_t n) {
  size_t i;
  printf("%s:", what);
  for (i = 0; i < n; ++i) printf(" %x", (unsigned)s[i]);
  printf("\n");
}

static void single_characters(void) {
  static const char *const bytes[] = {"A", "", "\x7f", "\x80", "\xff"};
  static const unsigned wides[] = {'z', 0, 0x7f, 0x80, 0xe9, 0x263a};
  wchar_t w;
  char b[4];
  mbstate_t st;
  unsigned i;
  for (i = 0; i < sizeof bytes / sizeof *bytes; ++i) {
    int r;
    size_t z;
    /* No input here converts to 0x5555, so seeing it in the output means the call stored nothing. */
    w = 0x5555;
    errno = 0;
    r = mbtowc(&w, bytes[i], 2);
    printf("mbtowc %u: %d %x %d", i, r, (unsigned)w, errno == EILSEQ);
    memset(&st, 0, sizeof st);
    w = 0x5555;
    errno = 0;
    z = mbrtowc(&w, bytes[i], 2, &st);
    printf(" | mbrtowc %d %x %d mblen %d mbrlen %d btowc %d\n", (int)z, (unsigned)w, errno == EILSEQ,
           mblen(bytes[i], 2), (int)mbrlen(bytes[i], 2, &st), (int)btowc((unsigned char)bytes[i][0]));
  }
  for (i = 0; i < sizeof wides / sizeof *wides; ++i) {
    int r;
    size_t z;
    /* An untouched b[0] prints as 35, the code of '#'. */
    memset(b, '#', sizeof b);
    errno = 0;
    r = wctomb(b, (wchar_t)wides[i]);
    printf("wctomb %x: %d %d %d", wides[i], r, b[0], errno == EILSEQ);
    memset(&st, 0, sizeof st);
    memset(b, '#', sizeof b);
    errno = 0;
    z = wcrtomb(b, (wchar_t)wides[i], &st);
    printf(" | wcrtomb %d %d %d wctob %d\n", (int)z, b[0], errno == EILSEQ, wctob(wides[i]));
  }
  /* The last wcrtomb above failed on 0x263a, and a conversion state is unspecified after such an
     error. It is cleared before being used again. */
  memset(&st, 0, sizeof st);
  /* No bytes: incomplete; no string: the initial state; no state kept. */
  printf("edges %d %d %d %d %d %d %d %d\n", (int)mbrtowc(&w, "x", 0, &st), (int)mbrtowc(0, 0, 0, &st),
         mbtowc(0, 0, 0), wctomb(0, L'a'), (int)wcrtomb(0, L'a', &st), mbsinit(&st) != 0, mbsinit(0) != 0,
         btowc(EOF) == WEOF);
  printf("MB_CUR_MAX %d\n", (int)MB_CUR_MAX);
}

static void strings(void) {
  wchar_t w[8];
  char b[8];
  size_t r;
  wmemset(w, 0x5555, 8);
  r = mbstowcs(w, "abc", 8);
  show("mbstowcs", w, 5);
  /* A null destination asks for the length alone: 5 for "hello", without the terminator and
     regardless of n. */
  printf("  = %d count %d\n", (int)r, (int)mbstowcs(0, "hello", 0));
  wmemset(w, 0x5555, 8);
  r = mbstowcs(w, "abcdef", 3); /* full: no terminator */
  show("mbstowcs 3", w, 4);
  printf("  = %d bad %d\n", (int)r, (int)mbstowcs(w, "ab\xc3\xa9", 8));
  memset(b, '#', sizeof b);
  r = wcstombs(b, L"xyz", 8);
  printf("wcstombs %d [%s] count %d", (int)r, b, (int)wcstombs(0, L"four", 0));
  memset(b, '#', sizeof b);
  /* Two bytes fill the limit, so no terminator follows and b[2] still prints '#'. */
  r = wcstombs(b, L"uvwxyz", 2);
  printf(" short %d %c%c%c bad %d\n", (int)r, b[0], b[1], b[2], (int)wcstombs(b, L"a\x00e9", 8));
}

static void numbers(void) {
  static const wchar_t *const texts[] = {L" -123xyz", L"0x1fZ", L"077", L"zz!", L"99999999999",
                                         L"-1", L"+\x0661", L"", L"  12\x00e9"};
  /* Paired with texts by index, so the two arrays must stay the same length. Base 0 reads "077" as
     octal 63, and base 36 reads "zz" as 35 * 36 + 35 = 1295. */
  static const int bases[] = {10, 16, 0, 36, 10, 10, 10, 10, 0};
  unsigned i;
  for (i = 0; i < sizeof texts / sizeof *texts; ++i) {
    wchar_t *e;
    long l;
    unsigned long ul;
    long long ll;
    unsigned long long ull;
    int e1, e2;
    errno = 0;
    l = wcstol(texts[i], &e, bases[i]);
    /* Saved before printf, which may change errno itself. 99999999999 does not fit a 32-bit long,
       so there the long conversions clamp and report ERANGE while wcstoll returns the number. */
    e1 = errno;
    printf("%u: wcstol %ld end %d errno %d", i, l, (int)(e - texts[i]), e1);
    errno = 0;
    ul = wcstoul(texts[i], &e, bases[i]);
    e2 = errno;
    printf(" | wcstoul %lu end %d errno %d", ul, (int)(e - texts[i]), e2);
    ll = wcstoll(texts[i], &e, bases[i]);
    ull = wcstoull(texts[i], 0, bases[i]);
    printf(" | %lld %llu end %d\n", ll, ull, (int)(e - texts[i]));
  }
  {
    static const wchar_t *const reals[] = {L"  3.25e2abc", L"-0.5", L"0x1.8p1", L"inf!", L"1e400", L".e1", L"7\x00e9"};
    for (i = 0; i < sizeof reals / sizeof *reals; ++i) {
      wchar_t *e;
      double d;
      errno = 0;
      /* Without digits nothing is converted and the end is the start, so L".e1" gives 0 at offset
         0. L"1e400" overflows to infinity with ERANGE. */
      d = wcstod(reals[i], &e);
      printf("wcstod %u: %g end %d errno %d\n", i, d, (int)(e - reals[i]), errno);
    }
  }
}

static void tokens_and_spans(void) {
  /* An array and not a pointer to a literal, because wcstok writes into it. Runs of delimiters
     count as one, which gives tokens at 2, 9 and 15. */
  wchar_t text[] = L"  alpha, beta,,\x00e9gamma  ";
  wchar_t *save = 0, *t;
  int n = 0;
  for (t = wcstok(text, L" ,", &save); t; t = wcstok(0, L" ,", &save)) {
    printf("token %d at %d:", n++, (int)(t - text));
    show("", t, wcslen(t));
  }
  {
    wchar_t none[] = L" ,, ";
    save = 0;
    printf("empty %d\n", wcstok(none, L" ,", &save) == 0);
  }
  printf("spn %d %d %d cspn %d %d %d\n", (int)wcsspn(L"aabbc", L"ab"), (int)wcsspn(L"xyz", L"ab"),
         (int)wcsspn(L"", L"ab"), (int)wcscspn(L"hello, world", L" ,"), (int)wcscspn(L"abc", L"xyz"),
         (int)wcscspn(L"\x263a!", L"!"));
  {
    const wchar_t *s = L"find \x263a here";
    /* The escape ends before h, which is no hex digit, so the set holds two characters. The first
       match in s is 0x263a at index 5, ahead of the h at 7. */
    wchar_t *p = wcspbrk(s, L"\x263ah");
    printf("pbrk %d %d\n", p ? (int)(p - s) : -1, wcspbrk(s, L"XYZ") == 0);
  }
}

static void formatted(void) {
  wchar_t w[40];
  char b[16];
  int r;
  wmemset(w, 0x5555, 40);
  /* In a wide format %s and %c take narrow arguments and widen them, while %ls and %lc take wide
     ones. The result has 29 characters, and r + 1 elements are shown to include the terminator. */
  r = swprintf(w, 40, L"%d|%5ls|%-3lc|%s|%x|%.2f|%c\x263a%%", -42, WS(L"ab"), (wint_t)L'Z', "nar", 255u, 2.5, 'q');
  printf("swprintf %d", r);
  show("", w, (size_t)r + 1);
  wmemset(w, 0x5555, 40);
  r = swprintf(w, 40, L"[%.2ls][%ls]", WS(L"wide"), WS(L"\x00e9t\x00e9"));
  printf("precision %d", r);
  show("", w, (size_t)r + 1);
  wmemset(w, 0x5555, 40);
  /* Unlike snprintf, swprintf returns a negative value when the text does not fit, not the length
     it needed. */
  r = swprintf(w, 6, L"%s", "too long");
  printf("too long %d", r);
  show("", w, 1);
  errno = 0;
  r = swprintf(w, 40, L"a%sb", "\xe9");
  printf("bad byte %d %d\n", r, errno == EILSEQ);
  /* In a narrow format the precision of %ls counts bytes, so %-6.3ls prints abc and three spaces. */
  r = printf("narrow [%ls] [%4lc] [%-6.3ls] [%ls]\n", WS(L"wide"), (wint_t)L'c', WS(L"abcdef"), WS((wchar_t *)0));
  printf("printed %d\n", r);
  errno = 0;
  memset(b, '#', sizeof b);
  r = snprintf(b, sizeof b, "ab%lsc", WS(L"x\x00e9"));
  printf("unconvertible %d %d [%s]\n", r, errno == EILSEQ, b);
  errno = 0;
  r = snprintf(b, sizeof b, "%lc", (wint_t)0x263a);
  printf("unconvertible char %d %d\n", r, errno == EILSEQ);
}

int main(void) {
  single_characters();
  strings();
  numbers();
  tokens_and_spans();
  formatted();
  return 0;
}
