/* Partial redundancies outside and inside a loop: with -Xdomain=0 only
   the loop's are removed. */
#include <stdio.h>

int g;

int outside_and_inside(int a, int b, int n) {
  int s = 0;
  if (n > 3) s = a * b;
  s += a * b;
  for (int i = 0; i < n; i++) {
    if (i & 1) g += a - b;
    s += a - b;
  }
  return s;
}

int main(void) {
  printf("%d %d\n", outside_and_inside(3, 4, 5), outside_and_inside(7, 2, 2));
  printf("%d\n", g);
  return 0;
}
