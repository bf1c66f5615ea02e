// Derived class objects copied to their bases (slicing): as arguments,
// initializers and return values, from a polymorphic class (the copy is of
// the base class, with its own virtual functions), from a second base and
// from a const object.
#include <stdio.h>
struct B { int b; };
struct D : B { int d; };
struct V { int v; V() : v(1) {} V(const V& o) : v(o.v + 100) { printf("copy V %d\n", o.v); } virtual int who() const { return v; } };
struct W : V { int w; W() : w(2) { v = 7; } int who() const { return -w; } };
struct M { int m; };
struct X : M, B { int x; };
int f(B b) { return b.b; }
int g(V v) { return v.who(); }
B h(D d) { return d; }
D make() { D d; d.b = 40; d.d = 41; return d; }
int main() {
  D d; d.b = 5; d.d = 6;
  B b = d;
  W w;
  V v = w;
  X x; x.m = 1; x.b = 2; x.x = 3;
  B bx = x;
  printf("%d %d %d %d %d\n", f(d), b.b, h(d).b, g(w), v.who());
  printf("%d %d\n", bx.b, f(make()));
  const D cd = d;
  B bc = cd;
  printf("%d\n", bc.b);
  return 0;
}
