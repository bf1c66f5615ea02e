// Constructor initializers naming several members of an anonymous struct
// (also one inside an anonymous union): each member gets its own
// initialization in declaration order, whatever the list's order, and the
// members the list leaves out keep their default member initializers.
#include <stdio.h>
static int seq;
static int next(int v) { printf("init %d #%d\n", v, ++seq); return v; }
struct A {
  int x;
  struct { int a; int b = 7; double c; };
  union { int u; struct { short s1, s2; }; };
  A() : x(1), a(next(2)), c(3.5), s1(next(4)), s2(next(5)) {}
  A(int k) : a(k), u(0) {}
  A(int k, int m) : s2(next(m)), b(next(k)) {}
};
struct B {
  struct { int p = 1; union { int v; float w; }; int q = 2; int r; };
  B() : r(next(3)) {}
  B(int k) : q(next(k)), v(next(k + 1)), p(next(k + 2)) {}
};
int main() {
  A p, q(9), r(10, 11);
  printf("%d %d %d %g %d %d\n", p.x, p.a, p.b, p.c, p.s1, p.s2);
  printf("%d %d %d\n", q.a, q.b, q.u);
  printf("%d %d\n", r.b, r.s2);
  B b1, b2(20);
  printf("%d %d %d\n", b1.p, b1.q, b1.r);
  printf("%d %d %d\n", b2.p, b2.q, b2.v);
  return 0;
}
