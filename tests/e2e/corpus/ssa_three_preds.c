/* Joins of three branches: phis whose inputs are one operation on
   different values, and a join of three gotos that gets a block merging
   the two from the inner test. Compare with the optimiser on
   (-Xpostopt). */
#include <stdio.h>
__attribute__((noinline)) int f(int a, int b, int x, int y, int z) { int r; if (a) r = z + 5; else if (b) r = x + 5; else r = y + 5; return r; }
__attribute__((noinline)) int g(int a, int b) { int r; if (a > 1) r = 10; else if (b > 1) r = 20; else r = 30; return r * 2; }
__attribute__((noinline)) int h(int a, int b, int x, int *p) {
  if (a) { p[0] = 1; goto J; }
  if (b) { p[1] = 2; goto J; }
  p[2] = 3;
J:
  return x + p[0] + p[1] + p[2];
}
int main(void) {
  int p[3] = {0, 0, 0};
  printf("%d %d %d %d %d %d\n", f(1, 0, 1, 2, 3), f(0, 1, 1, 2, 3), f(0, 0, 1, 2, 3), g(2, 0), g(0, 2), g(0, 0));
  printf("%d %d %d\n", h(1, 0, 10, p), h(0, 1, 20, p), h(0, 0, 30, p));
  return 0;
}
