#include <stdio.h>

int g[8] = {3, -1, 4, 1, -5, 9, 2, 6};
unsigned short h = 7;
int twice(int v) { return 2 * v; }
int negate(int v) { return -v; }
int (*op)(int) = twice;

// The call after the loop goes through the value of op, and a call may
// change its operands: so the load of op (one value for every load of
// op) is no candidate of the main optimisation. The store through q at
// the start of each iteration, which may write op, keeps the loop's load
// of op from the plain pipelining; only the interleaved mode issues it
// earlier, at the end of the first block of the iteration, after the
// store.
int f(int n, int k, int (**q)(int)) {
  int x = n;
  for (int i = 0; i < n; i++) {
    *q = i & 1 ? negate : twice;
    int a = g[6] - 1;
    unsigned r = h;
    int s = (a < 0 || r >= 32 || a > (127 >> r)) ? a : a << r;
    x ^= (s != 0 && k) && n;
    x += op == twice;
    g[i & 7] += 2;
  }
  return op(x);
}

int main(void) {
  int (*y)(int) = 0;
  printf("%d\n", f(5, 1, &y));
  printf("%d %d\n", f(3, 0, &y), g[0]);
  printf("%d %d\n", f(6, 2, &op), g[5]);
  printf("%d %d\n", f(3, 2, &op), g[5]);
  return 0;
}
