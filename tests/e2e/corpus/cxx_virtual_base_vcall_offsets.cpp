// A virtual base with two dynamic bases: its table part holds vcall
// offsets for the functions of both (those of the second base too), and
// the second base's part inside it reaches overriders of the complete
// class through thunks that first move to the virtual base, then by its
// vcall offset; covariant-free calls through every base and during
// construction.
#include <stdio.h>

struct A {
  int x;
  A() : x(1) {}
  virtual void a() { printf("A::a %d\n", x); }
};
struct B {
  int y;
  B() : y(2) { c(); }
  virtual void b() { printf("B::b %d\n", y); }
  virtual void c() { printf("B::c %d\n", y); }
};
struct V : A, B {
  int w;
  V() : w(3) { c(); }
  void b() { printf("V::b %d\n", w); }
  virtual void v() { printf("V::v %d\n", w); }
};
struct D : virtual V {
  int d;
  D() : d(4) { c(); }
  void c() { printf("D::c %d %d\n", d, w); }
  void a() { printf("D::a %d\n", d); }
};
struct E : D {
  int e;
  E() : e(5) { b(); }
  void b() { printf("E::b %d %d\n", e, y); }
};

static void through(V* v, A* a, B* b) {
  v->v();
  v->b();
  a->a();
  b->b();
  b->c();
}

int main() {
  E e;
  through(&e, &e, &e);
  D d;
  through(&d, &d, &d);
  V v;
  through(&v, &v, &v);
  B* heap = new E;
  heap->c();
  heap->b();
  return 0;
}
