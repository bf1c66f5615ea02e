/* Compound assignments and increments of an object reached through a
   comma expression with side effects: the side effects run once. */
#include <stdio.h>
int a = 1;
int n = 0;
int* f(void) { n++; return &a; }
int main(void) {
  *(a += 2, &a) *= 3;
  *f() += 1;
  *(n++, &a) += 1;
  *(n++, &a) = 4;
  int o = (*(n++, &a))++;
  ++*(n++, &a);
  (*(n++, &a))--;
  double d = 2.0;
  *(n++, &d) /= 4;
  printf("%d %d %d %.2f\n", a, n, o, d);
  return 0;
}
