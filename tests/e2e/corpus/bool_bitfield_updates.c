/* Updates of one-bit _Bool bit-fields beside other fields. */
#include <stdio.h>
struct B { _Bool a : 1; _Bool b : 1; unsigned c : 6; };
int main(void) {
  struct B s = {0, 1, 9};
  /* Conversion to _Bool tests for nonzero instead of keeping the low bit, so 0 + 2 stores 1. */
  s.a += 2; s.b *= 2; printf("%d %d %d\n", s.a, s.b, s.c);
  s.a = 0; s.a++; s.b = 1; s.b <<= 1; printf("%d %d %d\n", s.a, s.b, s.c);
  /* 0 - 2 is nonzero, so b becomes 1. */
  s.a = 0; s.a |= 2; s.b = 0; s.b -= 2; printf("%d %d %d\n", s.a, s.b, s.c);
  s.a = 1; int r = (s.a += 1); int q = ++s.b; printf("%d %d %d %d %d\n", s.a, s.b, s.c, r, q);
  /* Even 0.5 converts to 1. */
  s.a = 4; s.b = 0.5; printf("%d %d\n", s.a, s.b);
  return 0;
}
