// Special members defaulted in the class and outside it: an out-of-class
// "= default" is the implicit body (members and bases copied, assigned,
// constructed and destroyed in order), defined in this unit even where the
// unit does not call it; moves are generated where nothing suppresses them.
#include <stdio.h>
struct M {
  int v;
  M() : v(7) { printf("M()\n"); }
  M(const M& o) : v(o.v + 1) { printf("M(const M&) %d\n", o.v); }
  M(M&& o) : v(o.v + 100) { printf("M(M&&) %d\n", o.v); }
  M& operator=(const M& o) { v = o.v + 2; printf("M= %d\n", o.v); return *this; }
  M& operator=(M&& o) { v = o.v + 200; printf("M=&& %d\n", o.v); return *this; }
  ~M() { printf("~M %d\n", v); }
};
struct Base {
  int b;
  Base() : b(3) {}
  virtual ~Base() { printf("~Base %d\n", b); }
};
struct A : Base {
  int x;
  M m;
  A();
  A(const A&);
  A& operator=(const A&);
  ~A() override;
};
A::A() = default;
A::A(const A&) = default;
A& A::operator=(const A&) = default;
A::~A() = default;

struct C {
  int n = 5;
  M m;
  C() = default;
  C(C&&) = default;
  C& operator=(C&&) = default;
  C(const C&) = default;
};
// Two candidates for the result: no compiler can construct both in place,
// so the returned local is moved out.
C make(bool first) {
  C c, other;
  c.n = 9;
  other.n = 1;
  if (first) return c;
  return other;
}

// A class whose copy is deleted still moves.
struct OnlyMoves {
  M m;
  OnlyMoves() = default;
  OnlyMoves(OnlyMoves&&) = default;
  OnlyMoves(const OnlyMoves&) = delete;
};

int main() {
  A a;
  a.x = 4;
  a.b = 11;
  A b(a);
  printf("b: %d %d %d\n", b.x, b.b, b.m.v);
  A c;
  c = b;
  printf("c: %d %d %d\n", c.x, c.b, c.m.v);
  C d(make(true));
  printf("d: %d %d\n", d.n, d.m.v);
  C e;
  e = static_cast<C&&>(d);
  printf("e: %d %d\n", e.n, e.m.v);
  OnlyMoves o;
  OnlyMoves p(static_cast<OnlyMoves&&>(o));
  printf("p: %d\n", p.m.v);
  Base* q = new A(a);
  delete q;
  return 0;
}
