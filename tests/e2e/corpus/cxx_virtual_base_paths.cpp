// virtual bases in deeper hierarchies: a class deriving from a diamond
// (its sub-VTTs and the construction tables of bases that are themselves
// complete elsewhere), a virtual base that has a virtual base of its own,
// a non-virtual base with its own table inside a virtual base, a class
// with a virtual base and no virtual functions, dynamic_cast and typeid
// through virtual bases (down, cross, to void*), and calls through every
// subobject
#include <stdio.h>
#include <typeinfo>
struct V {
  int v;
  V() : v(1) { printf("V %d\n", id()); }
  virtual ~V() { printf("~V\n"); }
  virtual int id() { return 1; }
};
struct W : virtual V {
  int w;
  W() : w(2) { printf("W %d\n", id()); }
  ~W() { printf("~W\n"); }
  int id() { return 2; }
};
struct S {
  int s;
  S() : s(5) {}
  virtual int sid() { return 5; }
  virtual ~S() {}
};
// Q: a virtual base of its own (V, through W) and a second table (S).
struct Q : virtual W, S {
  int q;
  Q() : q(3) { printf("Q %d %d\n", id(), sid()); }
  ~Q() { printf("~Q\n"); }
  int sid() { return 30 + q; }
};
struct R : virtual W {
  int r;
  R() : r(4) { printf("R %d\n", id()); }
  ~R() { printf("~R\n"); }
  int id() { return 4; }
};
struct T : Q, R {
  int t;
  T() : t(6) { printf("T %d %d\n", id(), sid()); }
  ~T() { printf("~T\n"); }
};
// A virtual base and nothing virtual.
struct P { int p; P() : p(7) {} };
struct PP : virtual P { int pp; PP() : pp(8) {} };
struct PPP : PP, virtual P { int ppp; PPP() : ppp(9) {} };
// A derived class of a diamond: its bases' constructors get sub-VTTs.
struct E : T {
  int e;
  E() : e(11) { printf("E %d\n", id()); }
  int id() { return 11; }
};
int main() {
  {
    T t;
    V* v = &t;
    W* w = &t;
    Q* q = &t;
    S* s = &t;
    R* r = &t;
    printf("ids %d %d %d %d %d\n", v->id(), w->id(), q->id(), r->id(), s->sid());
    printf("members %d %d %d %d %d %d\n", t.v, t.w, t.q, t.r, t.s, t.t);
    printf("down %d %d\n", dynamic_cast<T*>(v) == &t, dynamic_cast<T*>(s) == &t);
    printf("cross %d %d\n", dynamic_cast<R*>(s) == r, dynamic_cast<S*>(w) == s);
    printf("void %d\n", dynamic_cast<void*>(v) == (void*)&t);
    printf("typeid %d %d\n", &typeid(*v) == &typeid(T), &typeid(*w) == &typeid(T));
    printf("not %d\n", dynamic_cast<E*>(v) == 0);
  }
  {
    E e;
    V* v = &e;
    printf("E ids %d %d %d\n", v->id(), static_cast<R*>(&e)->id(), e.sid());
    printf("E down %d\n", dynamic_cast<E*>(v) == &e);
  }
  {
    W w;
    V* v = &w;
    printf("W alone %d %d %d\n", v->id(), dynamic_cast<W*>(v) == &w, dynamic_cast<T*>(v) == 0);
  }
  PPP x;
  P* p = &x;
  PP* pp = &x;
  printf("plain %d %d %d %d %d\n", p->p, pp->p, x.p, x.pp, x.ppp);
  return 0;
}
