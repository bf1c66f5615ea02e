#include <stdio.h>

int g[8] = {3, -1, 4, 1, -5, 9, 2, 6};
unsigned short h = 7;
int *where;

// x's address escapes, so a store through q may write x. The comparison
// reads the value of x loaded before the store to *q: that load is read
// where its value is not available, so no load of x in f is moved by the
// main optimisation (one value stands for all of them). The store through
// q at the start of each iteration keeps the loop's load of x from the
// plain pipelining; only the interleaved mode issues it earlier.
int f(int n, int k, int *q) {
  int x = n;
  where = &x;
  g[0] = x < (*q = k, g[1]);
  for (int i = 0; i < n; i++) {
    *q = i;
    int a = g[6] - 1;
    unsigned r = h;
    int s = (a < 0 || r >= 32 || a > (127 >> r)) ? a : a << r;
    x ^= ((s != 0 && k) && n) + i;
    g[i & 7] += 2;
  }
  return x;
}

int main(void) {
  int y = 0;
  printf("%d\n", f(5, 1, &y));
  printf("%d %d %d\n", f(3, 0, &y), g[0], y);
  printf("%d %d\n", f(6, 2, &y), g[5]);
  return 0;
}
