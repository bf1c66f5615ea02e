// Conversions along a chain of bases where a base sits at a non-zero
// offset of its class: derived to base through several levels (pointers,
// references, member access through the derived object), base to derived
// back down with a cast, and access through a private base granted
// to a member function.
#include <stdio.h>
struct X { int x; };
struct A { int a; int get_a() const { return a; } };
struct B : X, A { int b; };
struct C : B { int c; };
struct D : C { int d; };
struct Y { int y; };
struct E : Y, private D {
  int e;
  A *inner() { return this; }
  const X &outer_x() const { return *this; }
  void set_x(int v) { x = v; }
};
A *up(D *p) { return p; }
const X &first(const D &r) { return r; }
D *down(A *p) { return (D *)p; }
long gap(const void *from, const void *to) { return (const char *)to - (const char *)from; }
int main() {
  D objects[1];  // taken as pointers without the address-of operator
  D *pd = objects;
  D &d = *pd;
  d.x = 1;
  d.a = 2;
  d.b = 3;
  d.c = 4;
  d.d = 5;
  A *pa = up(pd);
  printf("%d %d %ld\n", pa->a, first(d).x, gap(pd, pa));
  printf("%d %d\n", down(pa)->d, down(pa) == pd);
  C &rc = d;
  printf("%d %d\n", d.get_a(), rc.get_a());
  E es[1];
  E &e = *es;
  e.y = 6;
  A *ia = e.inner();
  ia->a = 7;
  e.set_x(8);
  printf("%d %ld %d %d\n", ia->get_a(), gap(es, ia), e.outer_x().x, e.y);
  return 0;
}
