// Objects initialized by a class temporary, which is the object itself:
// the temporaries an aggregate temporary binds to its reference members
// live as long as the object (automatic, local static and namespace
// scope, with and without a destructor of the aggregate), and a
// conditional whose one arm is a temporary built in the object and the
// other a call's value (of a class with a copy constructor, no
// destructor) builds the object from either arm, without a copy; so does
// the operand of a new-expression whose arms are aggregates built member
// by member. The
// destructors print, so a temporary destroyed at the end of the
// initializer shows before the values, and each object says whether it
// is where its constructor put it.
#include <stdio.h>

struct A { int x; A(int v) : x(v) {} ~A() { printf("~A %d\n", x); } };
struct T { const A& r; int k; };
struct TD { const A& r; int k; ~TD() { printf("~TD %d\n", k); } };
struct U { const A& r; const A& s; };

T g = T{A(1), 1};
TD gd = (TD{A(2), 2});
U gu = U{A(3), A(4)};

int static_values(int n) {
  static T s = T{A(10 + n), n};
  return s.r.x;
}

struct C { C* self; int x; C(int v) : self(this), x(v) {} C(const C& o) : self(this), x(o.x + 100) {} };
C make(int v) { return C(v); }
struct M { int k; C c; M(int p) : k(1), c(p ? C(2) : make(3)) {} };
struct P { int k; C c; };

struct Q { A a; A b; };
Q make_q(int v) { return Q{A(v), A(v + 1)}; }

void show(const char* what, const C& c, const C* where) { printf("%s %d %d\n", what, c.x, c.self == where); }

int main(int argc, char**) {
  T t = T{A(20), 1};
  printf("t %d\n", t.r.x);
  U u = (U{A(21), A(argc + 21)});
  printf("u %d %d\n", u.r.x, u.s.x);
  TD td = TD{A(23), 3};
  printf("td %d\n", td.r.x);
  printf("static %d %d\n", static_values(1), static_values(2));
  printf("g %d %d %d %d\n", g.r.x, gd.r.x, gu.r.x, gu.s.x);

  C a = argc > 5 ? C(1) : make(4);
  show("a", a, &a);
  C b = argc < 5 ? C(5) : make(6);
  show("b", b, &b);
  C c = argc > 5 ? C(1) : argc > 6 ? make(2) : C(7);
  show("c", c, &c);
  C* n = new C(argc > 5 ? C(1) : make(8));
  show("new", *n, n);
  delete n;
  M m(0);
  show("member", m.c, &m.c);
  P p = {1, argc > 5 ? C(1) : make(9)};
  show("aggregate", p.c, &p.c);
  C arr[2] = {argc > 5 ? C(1) : make(10), make(11)};
  show("element", arr[0], &arr[0]);
  Q* q = new Q(argc > 5 ? make_q(30) : Q{A(32), A(33)});
  printf("q %d %d\n", q->a.x, q->b.x);
  delete q;
  q = new Q(argc < 5 ? Q{A(34), A(35)} : make_q(36));
  printf("q %d %d\n", q->a.x, q->b.x);
  delete q;
  return 0;
}
