// constructors: NSDMIs with constructor init lists overriding them,
// inherited constructors with default arguments, delegation chains,
// initializer_list vs plain constructors, nested braced init of classes
// with constructors, ref-qualified assignment, explicit constructors
#include <stdio.h>
#include <initializer_list>
struct Cfg {
  int a = 1;
  int b = a * 10;
  int c;
  Cfg() : c(3) {}
  // Members are initialized in declaration order, so the default for b already sees the new a:
  // Cfg(5) gives 5, 50, 6.
  Cfg(int x) : a(x), c(x + 1) {}
  // The initializer for b replaces its default, while a keeps 1: Cfg(8, 9) gives 1, 9, 8.
  Cfg(int x, int y) : b(y), c(x) {}
};
struct Base {
  int p, q;
  Base(int x, int y = 7) : p(x), q(y) {}
  explicit Base(double d) : p((int)(d * 10)), q(-1) {}
};
struct Derived : Base {
  using Base::Base;
  // Evaluated after the inherited constructor has filled Base: d1(3) gives 3 + 7 = 10, d3(1.25)
  // gives 12 - 1 = 11.
  int r = p + q;
};
struct Chain {
  int v[3];
  // Each constructor delegates to the next, and only the last one fills v, here with 1, 2, 3.
  Chain() : Chain(1) {}
  Chain(int a) : Chain(a, a + 1) {}
  Chain(int a, int b) : Chain(a, b, a + b) {}
  Chain(int a, int b, int c) : v{a, b, c} {}
};
struct List {
  int n, first;
  // Braces prefer this constructor, so l1{1, 2} holds 2 and 1 while l2(1, 2) holds -1 and -2. With
  // no default constructor, l3{} also comes here, and the size test keeps begin() of an empty list
  // from being read.
  List(std::initializer_list<int> l) : n((int)l.size()), first(l.size() ? *l.begin() : -1) {}
  List(int a, int b) : n(-a), first(-b) {}
};
struct Pt { int x, y; Pt(int a, int b) : x(a), y(b) {} };
struct Seg { Pt a, b; };
struct Poly { Seg s[2]; int tag; };
struct Val {
  int v;
  Val(int x) : v(x) {}
  // The & qualifier admits only lvalues on the left; the added 1 shows that this operator ran, so
  // v1 becomes 11.
  Val& operator=(const Val& o) & { v = o.v + 1; return *this; }
};
struct Exp { int v; explicit Exp(int x) : v(x * 2) {} };
int takes(Exp e) { return e.v; }
int main() {
  Cfg c0, c1(5), c2(8, 9);
  printf("%d %d %d | %d %d %d | %d %d %d\n", c0.a, c0.b, c0.c, c1.a, c1.b, c1.c, c2.a, c2.b, c2.c);
  Derived d1(3), d2(4, 5), d3(1.25);
  printf("%d %d %d | %d %d %d | %d %d %d\n", d1.p, d1.q, d1.r, d2.p, d2.q, d2.r, d3.p, d3.q, d3.r);
  Chain ch0, ch1(4);
  printf("%d %d %d | %d %d %d\n", ch0.v[0], ch0.v[1], ch0.v[2], ch1.v[0], ch1.v[1], ch1.v[2]);
  List l1{1, 2}, l2(1, 2), l3{}, l4{9};
  printf("%d %d | %d %d | %d %d | %d %d\n", l1.n, l1.first, l2.n, l2.first, l3.n, l3.first, l4.n, l4.first);
  Poly pg{{{{1, 2}, {3, 4}}, {Pt(5, 6), {7, 8}}}, 9};
  printf("%d %d %d %d\n", pg.s[0].a.x, pg.s[0].b.y, pg.s[1].a.y, pg.s[1].b.x + pg.tag);
  Val v1(1), v2(10);
  v1 = v2;
  printf("%d %d\n", v1.v, takes(Exp(4)));
  return 0;
}
