/*
 * Reads variadic arguments in three ways: by a leading count, by a string of type letters, and by
 * handing the va_list on to vsnprintf. In each case the fixed parameter alone tells how many
 * arguments to fetch and of what type, so it must match the call.
 */
#include <stdarg.h>
#include <stdio.h>
static int sum(int n, ...) {
  va_list ap;
  int s = 0, i;
  va_start(ap, n);
  for (i = 0; i < n; ++i) s += va_arg(ap, int);
  va_end(ap);
  return s;
}
static double mix(const char *fmt, ...) {
  va_list ap;
  double total = 0;
  va_start(ap, fmt);
  for (; *fmt; ++fmt) {
    /* A letter outside these four consumes no argument; 's' adds the code of the string's first
       character. */
    if (*fmt == 'i') total += va_arg(ap, int);
    else if (*fmt == 'd') total += va_arg(ap, double);
    else if (*fmt == 'l') total += (double)va_arg(ap, long long);
    else if (*fmt == 's') total += *va_arg(ap, const char *);
  }
  va_end(ap);
  return total;
}
static void logf_(const char *fmt, ...) {
  va_list ap;
  char buf[128];
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  printf("[%s]\n", buf);
}
int main(void) {
  printf("%d %d %d\n", sum(0), sum(3, 1, 2, 3), sum(10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  printf("%g\n", mix("idlsi", 1, 2.5, 1000000000000LL, "A", -4));
  printf("%g\n", mix("dddddddddd", 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0));
  logf_("%d-%s-%c-%.2f", 7, "x", 'z', 3.14159);
  return 0;
}
