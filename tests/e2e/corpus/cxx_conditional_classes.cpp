// Class operands of the conditional operator: lvalues of one class (an
// lvalue result that can be assigned through), an lvalue and a prvalue
// (a copy), a derived and a base class (the base subobject), a class
// converted to int by its conversion function and an int converted to a
// class by its constructor, a copy made by a copy constructor, and
// member pointers. Each result is printed, so that the wrong arm, a
// missing conversion or a lost copy shows.
#include <stdio.h>

struct P { int x, y; };
struct B { int b; };
struct D : B { int d; };
struct W { int v; explicit W(int k) : v(k) {} operator int() const { return v + 1000; } };
struct X { int v; X(int k) : v(k + 100) {} };
struct C { int n; C() : n(1) {} C(const C &o) : n(o.n + 10) {} };

P make(int k) {
  P p = {k, -k};
  return p;
}

int main(int argc, char **argv) {
  (void)argv;
  P a = {1, 2}, b = {3, 4};
  (argc > 5 ? a : b).x = 30;
  P c = argc > 5 ? a : make(7);
  printf("same class %d %d %d %d\n", a.x, b.x, c.x, c.y);

  D d;
  d.b = 5;
  d.d = 6;
  B bb;
  bb.b = 9;
  B &r = argc > 5 ? bb : d;
  r.b = 50;
  B v = argc > 0 ? d : bb;
  printf("base %d %d %d\n", d.b, bb.b, v.b);

  W w(5);
  X x(1);
  int i = argc > 0 ? w : 7;
  int j = argc > 5 ? w : 7;
  X x1 = argc > 0 ? 8 : x;
  X x2 = argc > 5 ? 8 : x;
  printf("conversions %d %d %d %d\n", i, j, x1.v, x2.v);

  C c1, c2;
  c2.n = 2;
  C c3 = argc > 0 ? c1 : c2;
  C c4 = argc > 5 ? c1 : c2;
  printf("copies %d %d\n", c3.n, c4.n);

  const P cp = {8, 9};
  printf("qualified %d\n", (argc > 0 ? cp : a).y);

  int P::*m = argc > 0 ? &P::y : &P::x;
  int P::*none = argc > 5 ? &P::x : 0;
  printf("member pointers %d %d\n", a.*m, none == 0);
  return 0;
}
