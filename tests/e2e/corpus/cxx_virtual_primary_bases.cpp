// Virtual bases that are primary bases: they share the virtual pointer
// (and table) of the class that claims them, or lose it to another base.
// Calls through every base, calls during construction and destruction
// (construction tables), casts, type information and deleting destructors.
// EXCEPTIONS
#include <stdio.h>
#include <typeinfo>

struct N {
  N() { printf("N() %s\n", who()); }
  virtual ~N() { printf("~N %s\n", who()); }
  virtual void f() { printf("N::f\n"); }
  virtual const char* who() { return "N"; }
};
// N is B's primary base: one pointer for both.
struct B : virtual N {
  B() { printf("B() %s\n", who()); f(); }
  ~B() { printf("~B %s\n", who()); }
  const char* who() { return "B"; }
};
// Claimed through a non-virtual base.
struct C : B {
  int x;
  C() : x(3) { printf("C()\n"); }
  void f() { printf("C::f %d\n", x); }
  ~C() { printf("~C\n"); }
};
// Two bases with N as primary: E (first) claims it, B loses it.
struct E : virtual N {
  int y;
  E() : y(5) { printf("E() %s\n", who()); }
  void f() { printf("E::f %d\n", y); }
  ~E() { printf("~E\n"); }
};
struct F : E, B {
  int w;
  F() : w(6) { printf("F() %s\n", who()); }
  ~F() { printf("~F %s\n", who()); }
  const char* who() { return "F"; }
};
// A virtual base that is itself the primary base, with its own primary.
struct G : virtual B {
  int z;
  G() : z(7) { printf("G()\n"); }
  virtual void g() { printf("G::g %d\n", z); }
  ~G() { printf("~G\n"); }
};
// The claimer is a virtual base that is not nearly empty; L's own primary
// is N, taken from it.
struct K : virtual N {
  double k;
  K() : k(1.5) { printf("K() %s\n", who()); }
  void f() { printf("K::f %d\n", (int)(k * 2)); }
};
struct L : virtual K {
  char l;
  L() : l('l') {}
  virtual void h() { printf("L::h %c\n", l); }
};
// The final overrider comes from the base that lost N.
struct Bx : virtual N { int b; Bx() : b(11) {} };
struct Cx : virtual N {
  int c;
  Cx() : c(13) {}
  void f() { printf("Cx::f %d\n", c); }
  const char* who() { return "Cx"; }
};
struct D : Bx, Cx { int d; D() : d(17) {} };
// N met first as a direct virtual base, claimed by a later base.
struct H : virtual N, B {
  int h;
  H() : h(19) {}
  void f() { printf("H::f %d\n", h); }
};
// The claimer two non-virtual levels down, beside another virtual base.
struct M1 : C { char m; M1() : m('m') {} };
struct M2 : M1, virtual E {
  int n;
  M2() : n(23) { printf("M2() %s\n", who()); }
  void f() { printf("M2::f %d %c %d %d\n", n, m, x, y); }
};
// A constructor that throws after the bases are built.
struct T : B {
  T(bool fail) { if (fail) throw 42; }
};

static void call(N* n, const char* what) {
  printf("%s: ", what);
  n->f();
  printf("  who %s typeid %s\n", n->who(), typeid(*n).name());
}

int main() {
  { B b; call(&b, "B"); }
  { C c; call(&c, "C"); B* b = &c; b->f(); printf("%d\n", dynamic_cast<C*>(static_cast<N*>(&c))->x); }
  {
    F f;
    call(&f, "F");
    B* b = &f;
    b->f();
    printf("who via B %s\n", b->who());
    E* e = &f;
    e->f();
    N* n = b;
    printf("cross %d %d\n", dynamic_cast<E*>(n) == e, dynamic_cast<B*>(static_cast<N*>(e)) == b);
    printf("top %d\n", dynamic_cast<void*>(b) == static_cast<void*>(&f));
  }
  { G g; call(&g, "G"); g.g(); B* b = &g; b->f(); printf("G via B %s\n", typeid(*b).name()); }
  { L l; call(&l, "L"); K* k = &l; k->f(); l.h(); }
  { D d; call(&d, "D"); Bx* b = &d; b->f(); printf("%d %d %d %s\n", b->b, d.c, d.d, b->who()); }
  { H h; call(&h, "H"); B* b = &h; b->f(); }
  { M2 m; call(&m, "M2"); C* c = &m; c->f(); E* e = &m; e->f(); printf("%d\n", dynamic_cast<M2*>(e) == &m); }
  N* p = new C;
  delete p;
  p = new F;
  delete p;
  B* q = new G;
  delete q;
  try {
    T t(true);
  } catch (int v) {
    printf("caught %d\n", v);
  }
  { T t(false); call(&t, "T"); }
  return 0;
}
