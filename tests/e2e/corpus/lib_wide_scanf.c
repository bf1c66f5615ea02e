/* The wide scanf family (swscanf, vswscanf, fwscanf, wscanf on standard
   input from a file), wcsftime, and the orientation of streams (fwide). */
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <wchar.h>
#ifdef __GLIBC__
/* The reference build: the GNU C library's wide characters have 32 bits,
   the program's wchar_t 16 (-fshort-wchar, as this target's): its wide
   strings go through 32-bit copies, and what %ls, %lc and wcsftime store is
   read back as 32-bit characters. */
typedef unsigned int WC;
/* Copies up to and including the terminator into one of four rotating buffers of 128 characters. A
   result stays valid for three further calls. */
static const wchar_t *W(const wchar_t *s) {
  static WC bufs[4][128];
  static int next;
  WC *b = bufs[next++ & 3];
  size_t i = 0;
  const unsigned short *p = (const unsigned short *)s;
  do b[i] = p[i]; while (p[i++]);
  return (const wchar_t *)b;
}
#else
typedef wchar_t WC;
#define W(s) (s)
#endif

static void show(const char *what, const WC *s) {
  printf("%s [", what);
  /* The format is chosen for each character: ASCII prints as itself, anything else as its hex code
     in angle brackets. */
  for (; *s; ++s) printf(*s < 0x80 ? "%c" : "<%x>", (unsigned)*s);
  printf("]\n");
}

static int vscan(const wchar_t *s, const wchar_t *fmt, ...) {
  va_list ap;
  int r;
  va_start(ap, fmt);
  r = vswscanf(W(s), W(fmt), ap);
  va_end(ap);
  return r;
}

int main(void) {
  int a = 0, b = 0, c = 0, d = 0, n1 = -1, n2 = -1, r;
  unsigned x = 0;
  long long ll = 0;
  short h = 0;
  signed char hh = 0;
  double dv = 0;
  float fv = 0;
  char s1[32], s2[32];
  WC w1[32], w2[32], w3[32];
  /* Fields in order: 13:05:09 on 29 February 2024, a Thursday, day 59 of the year counted from 0.
     wcsftime prints the weekday and day of year as given here, so they must agree with the date. */
  static const struct tm when = {9, 5, 13, 29, 1, 124, 4, 59, 0};
  FILE *f;
  char path[L_tmpnam];

  r = swscanf(W(L"12 -7 0x1f 017"), W(L"%d %i %x %o"), &a, &b, &x, &c);
  printf("ints: %d: %d %d %u %d\n", r, a, b, x, c);
  /* %*d reads the 7 but neither stores nor counts it, so a full match returns 3. */
  r = swscanf(W(L"-129 70000 123456789012 7"), W(L"%hhd %hd %lld %*d"), &hh, &h, &ll);
  printf("sizes: %d: %d %d %lld\n", r, hh, h, ll);
  r = swscanf(W(L"3.25e2 -inf 0x1.8p1"), W(L"%lf %f %lf"), &dv, &fv, &dv);
  printf("floats: %d: %g %g\n", r, dv, (double)fv);
  r = swscanf(W(L"hello worldwide"), W(L"%ls %5ls"), w1, w2);
  printf("strings: %d\n", r);
  show("  first", w1);
  show("  width 5", w2);
  r = swscanf(W(L"abc123def!"), W(L"%l[a-z]%d%l[^!]"), w1, &a, w2);
  printf("sets: %d %d\n", r, a);
  show("  letters", w1);
  show("  up to !", w2);
  r = swscanf(W(L"narrow text"), W(L"%s %c"), s1, s2);
  printf("to bytes: %d [%s] [%c]\n", r, s1, s2[0]);
  /* %n is not counted in the result of 2. It reports characters consumed so far, 5 after "  abc"
     and 9 after the number. */
  r = swscanf(W(L"  abc  12"), W(L"%ls%n %d%n"), w1, &n1, &b, &n2);
  printf("%%n counts characters: %d %d %d %d\n", r, n1, b, n2);
  /* A set does not skip blanks by itself. The space before %l[^c] does that, and the set then
     stops before the c. */
  r = swscanf(W(L"\u00e9t\u00e9 \u4e2d\u6587 ab\u4e2dcd"), W(L"%ls %ls %l[^c]"), w1, w2, w3);
  printf("beyond ASCII: %d\n", r);
  show("  latin", w1);
  show("  wide", w2);
  show("  negated set", w3);
  /* %2lc adds no terminator, so the zeroed array supplies the one show needs. */
  memset(w1, 0, sizeof w1);
  r = swscanf(W(L"xyz"), W(L"%2lc"), w1);
  printf("%%2lc: %d\n", r);
  show("  two", w1);
  r = swscanf(W(L"x=5"), W(L"y=%d"), &a);
  printf("literal mismatch: %d\n", r);
  r = swscanf(W(L"x=5"), W(L"x=%d%%"), &a);
  printf("missing %%: %d %d\n", r, a);
  /* Input that ends before the first conversion gives EOF, whereas the mismatch on the next line
     gives 0. This statement uses all four buffers of W at once. */
  printf("empty input: %d, blank input: %d\n", swscanf(W(L""), W(L"%d"), &a), swscanf(W(L"   "), W(L"%d"), &a));
  printf("no number: %d\n", swscanf(W(L"abc"), W(L"%d"), &a));
  r = vscan(L"8 9", L"%d %d", &c, &d);
  printf("vswscanf: %d %d %d\n", r, c, d);

  tmpnam(path);
  f = fopen(path, "w");
  fputs("  42 token 2.5\n7 8\n", f);
  fclose(f);
  f = fopen(path, "r");
  printf("fresh stream: fwide %d\n", fwide(f, 0));
  /* This first wide read gives the stream its wide orientation, which later fwide calls can report
     but not change. Reopening the file starts again without one. */
  r = fwscanf(f, W(L"%d %ls %lf"), &a, w1, &dv);
  printf("fwscanf: %d %d %g, fwide %d\n", r, a, dv, fwide(f, 0) > 0);
  show("  token", w1);
  printf("fwide(f, -1) keeps it: %d\n", fwide(f, -1) > 0);
  fclose(f);
  f = fopen(path, "r");
  printf("fwide(f, -1) sets bytes: %d, then %d\n", fwide(f, -1) < 0, fwide(f, 1) < 0);
  fclose(f);
  f = fopen(path, "r");
  fgetc(f);
  printf("after fgetc: %d\n", fwide(f, 0) < 0);
  fclose(f);
  if (!freopen(path, "r", stdin)) return 1;
  /* %*ls skips "token" uncounted and %d passes over the newline to 7, so the result is 3. */
  r = wscanf(W(L"%d %*ls %lf %d"), &a, &dv, &b);
  printf("wscanf: %d %d %g %d\n", r, a, dv, b);
  remove(path);

  r = (int)wcsftime((wchar_t *)w1, 32, W(L"%Y-%m-%d %H:%M:%S"), &when);
  printf("wcsftime: %d\n", r);
  show("  date", w1);
  r = (int)wcsftime((wchar_t *)w1, 32, W(L"%a %b %j %p %%"), &when);
  printf("wcsftime: %d\n", r);
  show("  names", w1);
  /* The ten characters of the date need an eleventh place for the terminator. A limit of 10
     therefore returns 0, which an empty format returns as well. */
  printf("too small: %d, exact fit: %d, empty format: %d\n", (int)wcsftime((wchar_t *)w1, 10, W(L"%Y-%m-%d"), &when),
         (int)wcsftime((wchar_t *)w1, 11, W(L"%Y-%m-%d"), &when), (int)wcsftime((wchar_t *)w1, 5, W(L""), &when));
  return 0;
}
