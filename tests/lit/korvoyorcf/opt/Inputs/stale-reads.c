#include <stdio.h>

int g[8];
int x;

// The comparison reads the x loaded before the store through q (which may
// write x). The loop's second load of x, after the branch, is redundant:
// nothing between the two may write x.
int f(int n, int k, int *q) {
  if (q != &x) g[0] = x < (*q = k, g[1]);
  int s = 0;
  for (int i = 0; i < n; i++) {
    *q = i;
    s += x;
    if (g[i & 7] > 0) s += x * 3;
    g[i & 7] = s;
  }
  return s;
}

int main(void) {
  int y = 0;
  for (int i = 0; i < 8; i++) g[i] = i - 3;
  x = 4;
  printf("%d %d\n", f(5, 1, &y), g[0]);
  printf("%d %d %d\n", f(9, 0, &x), g[1], x);
  x = -2;
  printf("%d %d %d\n", f(6, 7, &y), g[0], y);
  printf("%d %d\n", f(3, 2, &g[3]), g[5]);
  return 0;
}
