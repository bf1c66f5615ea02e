/*
 * Counts calls to f to show which operands of conditional, logical and comma expressions are
 * evaluated.
 */
#include <stdio.h>
static int calls;
static int f(int x) { calls++; return x * 2; }
int main(void) {
  int a = 5, b = 0, c, i;
  c = (a++, b += a, a + b);
  printf("%d %d %d\n", a, b, c);
  c = a > b ? f(a) : f(b);
  printf("%d %d\n", c, calls);
  /* f(1) returns 2, so the right side of || is skipped and calls rises only to 2. */
  c = (b && f(1)) || (a && f(2));
  printf("%d %d\n", c, calls);
  c = 0 && f(3);
  printf("%d %d\n", c, calls);
  for (i = 0, c = 10; i < c; i += 3, c--) ;
  printf("%d %d\n", i, c);
  {
    int x = 7;
    int *p = x > 5 ? &a : &b;
    *p = x < 3 ? 1 : x < 6 ? 2 : x < 9 ? 3 : 4;
    printf("%d %d\n", a, b);
  }
  printf("%s\n", calls > 2 ? "many" : calls ? "some" : "none");
  return 0;
}
