// classes of an unnamed namespace: their constructors and destructors are
// the unit's own routines (local symbols), called from code that is built
// at once, also for a class with a virtual base
#include <stdio.h>
namespace {
struct A {
  int a;
  A() : a(1) { printf("A\n"); }
  ~A() { printf("~A\n"); }
};
struct B : A {
  int b;
  B() : b(2) {}
};
struct V {
  int v;
  V() : v(3) {}
  virtual int f() { return v; }
};
struct W : virtual V {
  int w;
  W() : w(4) {}
  int f() { return v + w; }
};
}
int main() {
  B b;
  W w;
  V* p = &w;
  printf("%d %d\n", b.a + b.b, p->f());
  return 0;
}
