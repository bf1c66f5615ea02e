/* Variadic routines of the program's own: integer, long long, double and
   pointer arguments read with va_arg, passed on with va_list, copied with
   va_copy, and many arguments on the stack. */
#include <stdarg.h>
#include "kout.h"

long long sum_ints(int n, ...) {
  va_list ap;
  long long t = 0;
  int i;
  va_start(ap, n);
  for (i = 0; i < n; ++i) t = t * 3 + va_arg(ap, int);
  va_end(ap);
  return t;
}

double mixed(const char *kinds, ...) {
  va_list ap;
  double t = 0;
  va_start(ap, kinds);
  for (; *kinds; ++kinds) {
    switch (*kinds) {
      case 'i': t += va_arg(ap, int); break;
      case 'L': t += (double)va_arg(ap, long long); break;
      case 'd': t = t * 2 + va_arg(ap, double); break;
      case 's': t += *va_arg(ap, const char *); break;
    }
  }
  va_end(ap);
  return t;
}

long long inner(int n, va_list ap) {
  long long t = 0;
  while (n-- > 0) t += va_arg(ap, long long);
  return t;
}

long long outer(int n, ...) {
  va_list ap, again;
  long long a, b;
  va_start(ap, n);
  va_copy(again, ap);
  a = inner(n, ap);
  b = inner(n, again);
  va_end(again);
  va_end(ap);
  return a * 1000 + b;
}

int main(void) {
  out_kv("ints", sum_ints(12, 1, -2, 3, -4, 5, -6, 7, -8, 9, -10, 11, -12));
  out_d(mixed("idLsdiddd", 7, 0.25, 1LL << 40, "A", -3.5, 9, 1.0, 2.0, 3.0));
  putchar('\n');
  out_kv("outer", outer(3, 1LL, 2LL, 3LL));
  out_kv("none", sum_ints(0));
  return (int)sum_ints(3, 1, 1, 1);
}
