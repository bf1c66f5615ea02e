/* Constants that reach a block on every path (and only on some), copies of
   them, folds of known operands, identities (x + 0, x * 1) and branches on
   known values; with the global optimiser's constant propagation these
   become literals and jumps, and the results must not change. */
#include <stdio.h>

static int known_on_all_paths(int a) {
  int k = 5, m, j;
  if (a > 0) m = k + 3; else m = k * 2;
  j = k;
  if (j == 5) a += 1; else a -= 100;
  return a + m + j;
}

static int known_on_some_paths(int a) {
  int k;
  if (a & 1) k = 7; else k = 9;
  /* k is not one constant here */
  if (k == 7) return 70 + a;
  return k * 10 + a;
}

static int redefined_in_loop(int n) {
  int i, s = 0, step = 2;
  for (i = 0; i < n; i++) {
    s += step;
    if (i == 3) step = 5;
  }
  return s + step;
}

static unsigned identities(unsigned x) {
  unsigned zero = 0, one = 1;
  unsigned a = x + zero, b = x * one, c = x - zero, d = x / one, e = x | zero, f = x ^ zero;
  return a + b + c + d + e + f;
}

static int folds(int x) {
  int two = 2, three = 3, minus = -7;
  int p = two * three;            /* 6 */
  int q = p << two;               /* 24 */
  int r = minus / two;            /* -3 */
  int s = minus % three;          /* -1 */
  unsigned u = (unsigned)minus >> 28;
  int big = 40000 * three;        /* does not fit an immediate */
  return x + p + q + r + s + (int)u + big;
}

static int through_switch(int sel) {
  int v = 11, w;
  switch (sel) {
    case 0: w = v + 1; break;
    case 1: w = v - 1; break;
    default: w = v; break;
  }
  return w * (v == 11 ? 2 : 3);
}

int main(void) {
  int i;
  for (i = -2; i <= 2; i++)
    printf("%d %d %d %d\n", known_on_all_paths(i), known_on_some_paths(i), redefined_in_loop(i + 5), through_switch(i));
  printf("%u %u\n", identities(7u), identities(0xfffffff0u));
  printf("%d %d\n", folds(1), folds(-100));
  return 0;
}
