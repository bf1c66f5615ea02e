// GNU builtins that stand for C library routines (the C++ library's
// char_traits and <cmath> call them): each call reaches the routine itself.
#include <stdio.h>

int main(void) {
  char a[16] = "hello", b[] = "help";
  printf("%d %d %d\n", __builtin_memcmp(a, b, 3) == 0, __builtin_memcmp(a, b, 4) < 0, __builtin_strcmp(a, b) < 0);
  printf("%s %s\n", (char *)__builtin_memchr(a, 'l', 5), __builtin_strchr(a, 'e'));
  printf("%d\n", (int)__builtin_strlen(__builtin_strstr("a needle here", "needle")));
  __builtin_memmove(a + 1, a, 4);
  printf("%s\n", a);
  printf("%g %g %g %g\n", __builtin_ceil(2.25), __builtin_floor(-2.25), __builtin_ceilf(1.5f), __builtin_fabs(-3.0));
  printf("%g %g %g\n", __builtin_fmax(1.0, 2.0), __builtin_fmin(1.0, 2.0), __builtin_fmod(7.5, 2.0));
  double ip;
  double fr = __builtin_modf(3.5, &ip);
  int e;
  double m = __builtin_frexp(12.0, &e);
  printf("%g %g %g %d %g\n", fr, ip, m, e, __builtin_ldexp(0.75, 4));
  printf("%g %g %ld\n", __builtin_sqrt(16.0), __builtin_trunc(-2.7), __builtin_lround(2.5));
  return 0;
}
