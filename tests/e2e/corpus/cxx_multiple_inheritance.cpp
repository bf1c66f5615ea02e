// multiple inheritance with virtual functions in more than one base: calls
// through every base (this-adjusting thunks), overriders in the derived
// class and left in the bases, conversions to non-primary bases (a null
// pointer stays null), destructors through a second base, a base of a base
// that is not primary, and virtual calls made in constructors
#include <stdio.h>
struct A {
  int a;
  A() : a(1) { printf("A() %d\n", who()); }
  virtual ~A() { printf("~A\n"); }
  virtual int f() { return 10 + a; }
  virtual int who() { return 1; }
};
struct B {
  int b;
  B() : b(2) { printf("B() %d\n", who2()); }
  virtual ~B() { printf("~B\n"); }
  virtual int g() { return 20 + b; }
  virtual int h(int x) { return x + b; }
  virtual int who2() { return 2; }
};
struct C : A, B {
  int c;
  C() : c(3) { printf("C() %d %d\n", who(), who2()); }
  ~C() { printf("~C %d\n", c); }
  int g() { return 30 + c + b; }
  int who() { return 3; }
  int who2() { return 33; }
  virtual int k() { return 40 + c; }
};
struct D : C {
  int h(int x) { return x * 100 + c; }
  int f() { return 50 + a + b + c; }
};
// A base that is primary of nothing at all, below a primary base.
struct P {
  virtual int p() { return 7; }
  int pv;
};
struct Q {
  virtual int q() { return 8; }
  int qv;
};
struct PQ : P, Q {
  int q() { return 80 + pv + qv; }
};
struct R : PQ, B {
  R() { pv = 1; qv = 2; }
  int p() { return 70; }
  int g() { return 90; }
};

int call_g(B *p) { return p->g(); }
int call_h(B &p, int x) { return p.h(x); }
int call_q(Q *q) { return q->q(); }
B *as_b(C *c) { return c; }
C *back(B *b) { return (C *)b; }

int main() {
  C c;
  printf("f %d g %d h %d k %d\n", c.f(), c.g(), c.h(5), c.k());
  printf("via B: g %d h %d who2 %d\n", call_g(&c), call_h(c, 6), as_b(&c)->who2());
  printf("A at start %d, B moved %d\n", (char *)(A *)&c == (char *)&c, (char *)as_b(&c) != (char *)&c);
  printf("back %d\n", back(as_b(&c)) == &c);
  printf("null stays null %d %d\n", as_b(0) == 0, back(0) == 0);
  D d;
  B *bd = &d;
  A *ad = &d;
  printf("D: f %d g %d h %d k %d\n", ad->f(), bd->g(), bd->h(2), d.k());
  R r;
  printf("R: p %d q %d g %d\n", r.p(), call_q(&r), call_g(&r));
  B *heap = new D;
  printf("heap g %d\n", heap->g());
  delete heap;
  A *heap2 = new C;
  delete heap2;
  return 0;
}
