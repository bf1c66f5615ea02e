// virtual base classes: a diamond whose shared base is constructed once by
// the most derived class (its own initializer wins over the bases'),
// construction and destruction order, virtual calls reaching overriders
// through the shared base (vcall thunks), conversions to the virtual base
// (a null pointer stays null), members of the virtual base reached through
// each path, virtual calls made while the bases are constructed (the
// construction tables), deletion through the virtual base, and objects of
// the middle classes alone (other offsets of the same base)
#include <stdio.h>
struct A {
  int a;
  A(int x = 1) : a(x) { printf("A(%d) %d\n", x, who()); }
  virtual ~A() { printf("~A %d\n", a); }
  virtual int f() { return 10 + a; }
  virtual int who() { return 1; }
};
struct B : virtual A {
  int b;
  B() : A(2), b(20) { printf("B() %d %d\n", who(), f()); }
  ~B() { printf("~B %d\n", b); }
  int f() { return 100 + a + b; }
  int who() { return 2; }
  virtual int g() { return b; }
};
struct C : virtual A {
  int c;
  C() : A(3), c(30) { printf("C() %d %d\n", who(), f()); }
  ~C() { printf("~C %d\n", c); }
  int who() { return 3; }
  virtual int h() { return c + a; }
};
struct D : B, C {
  int d;
  D() : A(4), d(40) { printf("D() %d %d\n", who(), f()); }
  ~D() { printf("~D %d\n", d); }
  int who() { return 4; }
  int h() { return 1000 + d + a; }
};
static int through_a(A* p) { return p ? p->f() * 10 + p->who() : -1; }
static A* to_a(C* p) { return p; }
int main() {
  {
    D d;
    printf("members %d %d %d %d\n", d.a, d.b, d.c, d.d);
    B* b = &d;
    C* c = &d;
    A* a = &d;
    printf("calls %d %d %d %d\n", through_a(a), through_a(b), through_a(c), c->h());
    printf("same A %d %d\n", (void*)static_cast<A*>(b) == (void*)a, (void*)static_cast<A*>(c) == (void*)a);
    printf("via paths %d %d\n", b->a, c->a);
    c->a = 7;
    printf("after %d %d\n", b->f(), a->f());
    C* none = 0;
    printf("null %d\n", to_a(none) == 0);
  }
  {
    C c;
    printf("C alone %d %d %d\n", through_a(&c), c.h(), c.a);
    B b;
    printf("B alone %d %d\n", through_a(&b), b.g());
  }
  A* p = new D;
  printf("new %d\n", through_a(p));
  delete p;
  return 0;
}
