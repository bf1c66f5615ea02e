// Pointers to virtual member functions: a call through one dispatches on
// the object's dynamic type, also when the pointer was converted to a
// derived class's member pointer, when the function's class is a second
// base (the object pointer is adjusted) or reached through a virtual base;
// comparisons of such pointers, null ones, arrays and parameters of them.
#include <stdio.h>
struct A {
  int a = 1;
  virtual ~A() {}
  virtual int f(int x) { return a + x; }
  virtual int g(int x) { return a * x; }
  int plain(int x) { return x - a; }
};
struct B {
  int b = 20;
  virtual int h(int x) { return b + x; }
  virtual int k() { return -b; }
};
struct C : A, B {
  int c = 300;
  int f(int x) { return c + x; }
  int h(int x) { return c - x; }
};
struct D : C {
  int d = 4000;
  int g(int x) { return d + x * 2; }
  int k() { return d; }
};
struct V {
  int v = 5;
  virtual int m(int x) { return v + x; }
};
struct W : virtual V {
  int w = 60;
  int m(int x) { return w + x; }
};
struct X : virtual V {
  int x = 700;
};
struct Y : W, X {
  int y = 8000;
};
typedef int (A::*AFn)(int);
typedef int (B::*BFn)(int);
typedef int (C::*CFn)(int);
static int apply(A &obj, AFn fn, int v) { return (obj.*fn)(v); }
static int apply_c(C *obj, CFn fn, int v) { return (obj->*fn)(v); }
static CFn pick(int i) {
  switch (i) {
    case 0: return &A::f;
    case 1: return &A::g;
    case 2: return &C::h;
    case 3: return &B::h;
    default: return nullptr;
  }
}
int main() {
  A a;
  C c;
  D d;
  AFn table[3] = {&A::f, &A::g, &A::plain};
  A *objs[3] = {&a, &c, &d};
  for (int o = 0; o < 3; ++o)
    for (int t = 0; t < 3; ++t) printf("obj %d fn %d: %d\n", o, t, apply(*objs[o], table[t], 3));
  for (int i = 0; i < 5; ++i) {
    CFn fn = pick(i);
    if (fn) printf("pick %d: c %d d %d\n", i, apply_c(&c, fn, 7), apply_c(&d, fn, 7));
    else printf("pick %d: null\n", i);
  }
  BFn bh = &B::h;
  B *bp = &d;
  printf("B::h through B* to D: %d\n", (bp->*bh)(1));
  int (B::*bk)() = &B::k;
  printf("B::k through B* to D: %d, C: %d\n", (bp->*bk)(), ((B &)c.*bk)());
  CFn from_b = bh;  // base member pointer converted: the B part is adjusted to
  printf("converted B::h on C: %d on D: %d\n", (c.*from_b)(2), (d.*from_b)(2));
  printf("compare f==f %d f==g %d h==from_b %d null==null %d f!=null %d\n", pick(0) == CFn(&A::f), pick(0) == pick(1),
         pick(3) == from_b, pick(4) == pick(9), pick(0) != nullptr);
  AFn af = &A::f;
  CFn cf = af;
  printf("A::f as C member equal %d, C::h differs %d\n", cf == pick(0), cf != CFn(&C::h));
  int (V::*vm)(int) = &V::m;
  Y y;
  X &xr = y;
  V &vr = y;
  printf("virtual base m: %d %d\n", (vr.*vm)(1), ((V &)xr.*vm)(2));
  int (W::*wm)(int) = &W::m;
  printf("W::m on Y: %d\n", (y.*wm)(3));
  V plain_v;
  printf("plain V: %d\n", (plain_v.*vm)(4));
  return 0;
}
