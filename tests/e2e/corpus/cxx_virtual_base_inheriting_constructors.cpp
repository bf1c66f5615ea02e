// Classes with virtual bases whose implicit constructors are deleted:
// an inheriting constructor of such a class (its implicit default
// constructor is deleted when the base has none) constructs the virtual
// base with its default constructor in the complete object and leaves it
// to the most derived class in a base subobject; an implicit copy
// constructor deleted by a member is never made.
#include <stdio.h>

struct V {
  int v;
  V(int x = 8) : v(x) {}
  virtual int get() const { return v; }
};

struct B : virtual V {
  int b, c;
  B(int k, int j = 3) : V(k), b(k * 2), c(j) {}
  int get() const { return v + 1000; }
};

struct D : B {
  using B::B;
  int extra = 42;
};

// Its own base is inherited once more.
struct D2 : D {
  using D::D;
};

// The most derived class constructs V; D's base-object constructor does not.
struct E : D {
  E() : V(11), D(5, 6) {}
};

// Two paths to V: still one V, constructed by the complete object.
struct W : virtual V {
  W() : V(99) {}
};
struct F : D, W {
  F(int k) : D(k), W() {}
};

struct NoCopy {
  int q;
  NoCopy() : q(4) {}
  NoCopy(const NoCopy&) = delete;
};
struct G : virtual V {
  NoCopy m;
};

int main() {
  D d(5);
  printf("D %d %d %d %d %d\n", d.v, d.b, d.c, d.extra, d.get());
  D d7(7, 9);
  printf("D7 %d %d %d\n", d7.v, d7.b, d7.c);
  D2 d2(6);
  printf("D2 %d %d %d %d\n", d2.v, d2.b, d2.c, d2.extra);
  E e;
  printf("E %d %d %d %d\n", e.v, e.b, e.c, e.extra);
  F f(3);
  printf("F %d %d %d\n", f.v, f.b, f.c);
  G g;
  printf("G %d %d\n", g.v, g.m.q);
  D* p = new D(12);
  V* pv = p;
  printf("new %d %d %d\n", p->v, p->b, pv->get());
  delete p;
  return d.v * 10 + d.b;
}
