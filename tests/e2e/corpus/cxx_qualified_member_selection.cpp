// Members selected by qualified names: "p->B::f()" calls B's version
// without the virtual table, "p->B::v" reads the base's hidden field.
#include <stdio.h>
struct B {
  int v;
  B() : v(1) {}
  virtual ~B() {}
  virtual const char* who() const { return "B"; }
  int twice() const { return v * 2; }
};
struct M : B {
  int v;
  M() : v(10) {}
  const char* who() const { return "M"; }
  int twice() const { return v * 20; }
};
struct D : M {
  int v;
  D() : v(100) {}
  const char* who() const { return "D"; }
};

int main() {
  D d;
  D* p = &d;
  M& r = d;
  printf("%s %s %s %s\n", p->who(), p->B::who(), p->M::who(), r.B::who());
  printf("%d %d %d %d\n", p->v, p->M::v, p->B::v, r.B::v);
  printf("%d %d %d\n", p->twice(), p->B::twice(), r.M::twice());
  p->B::v = 7;
  r.M::v += 5;
  printf("%d %d %d\n", d.B::v, d.M::v, d.D::v);
  B* b = &d;
  printf("%s %s\n", b->who(), b->B::who());
  return 0;
}
