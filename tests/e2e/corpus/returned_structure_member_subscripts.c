/* A pointer member of a returned structure subscripted as the object of
   an assignment, a compound assignment and an increment, and read; the
   call runs once each time. */
#include <stdio.h>

struct S {
  int *p;
  int n;
};
static int calls;
static struct S f(int *q) {
  struct S s;
  s.p = q;
  s.n = 3;
  ++calls;
  return s;
}
struct Big {
  int *p;
  int pad[6];
};
static struct Big g(int *q) {
  struct Big b = {q, {0}};
  ++calls;
  return b;
}

int main(void) {
  int a[4] = {1, 2, 3, 4};
  int i = 2;
  f(a).p[0] = 9;
  f(a).p[i] += 5;
  f(a).p[3]++;
  g(a).p[1] = f(a).p[0] * 2;
  ++g(a).p[i];
  printf("%d %d %d %d %d %d\n", a[0], a[1], a[2], a[3], f(a).p[f(a).n], calls);
  return 0;
}
