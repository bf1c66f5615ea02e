/* static locals: initialised once, keep their values across calls, in recursion, with addresses of other statics and strings. */
#include <stdio.h>
static int calls;
static int counter(void) {
  static int n = 100;
  /* p aliases n, so the increment through *p in the return makes n itself advance from 100 to 104
     over the five calls. */
  static int *p = &n;
  static const char *names[] = {"zero", "one", "two", "three"};
  static struct { char tag[6]; short v[3]; double d; } rec = {"abc", {1, -2, 3}, 2.5};
  calls++;
  rec.v[calls % 3] += calls;
  rec.d *= 1.5;
  printf("%s %d %s %d %d %d %.4f\n", names[calls & 3], *p, rec.tag, rec.v[0], rec.v[1], rec.v[2], rec.d);
  return (*p)++;
}
static int rec_static(int d) {
  static int deepest = -1;
  static long long acc = 0x100000000LL;
  if (d > deepest) deepest = d;
  acc += d;
  if (d < 10) rec_static(d + 1);
  /* This runs after the deeper calls return, so it sees their additions. From fresh statics,
     rec_static(0) adds 0 to 10 and returns 10 + 1 + 55 = 66. */
  return deepest + (int)(acc >> 32) + (int)(acc & 0xffff);
}
static char *buf(void) { static char b[16] = "hello"; b[0]++; return b; }
int main(void) {
  for (int i = 0; i < 5; i++) printf("-> %d\n", counter());
  printf("%d %d\n", rec_static(0), rec_static(3));
  /* Both arguments point at the one array and both increments finish before printf reads it, so it
     prints jello twice. */
  printf("%s %s\n", buf(), buf());
  char *a = buf(), *b = buf();
  printf("%d %s\n", a == b, a);
  printf("calls %d\n", calls);
  return 0;
}
