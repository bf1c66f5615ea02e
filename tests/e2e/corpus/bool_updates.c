/* Compound assignments and increments of _Bool objects and one-bit _Bool fields: the stored value is 0 or 1. */
#include <stdio.h>
_Bool g = 1;
struct S { _Bool m; } s = {1};
int main(void) {
  _Bool t = 1, u = 1, v = 1, w = 1, x = 0, y = 1, *p = &y;
  t++; ++u; v += 1; w += 6; x += 2; (*p)++; g++; s.m++;
  _Bool z = 1; int old = z++;
  _Bool q = 1; int nw = ++q;
  _Bool r = 1; r *= 3; _Bool o = 1; o |= 2; _Bool h = 1; h <<= 1;
  printf("%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d\n", t, u, v, w, x, y, g, s.m, z, old, nw, q, r, o, h);
  return 0;
}
