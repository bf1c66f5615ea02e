// An xvalue (a cast to an rvalue reference) initializes an object through
// the move constructor, the object itself and not a copy of it; a returned
// local is moved out when its class has a move constructor.
#include <stdio.h>
struct M {
  int v;
  M() : v(7) { printf("M()\n"); }
  M(const M& o) : v(o.v + 1) { printf("M(const M&) %d\n", o.v); }
  M(M&& o) : v(o.v + 100) { printf("M(M&&) %d\n", o.v); }
  M& operator=(M&& o) { v = o.v + 200; printf("M=&& %d\n", o.v); return *this; }
  ~M() { printf("~M %d\n", v); }
};
struct Im { M m; };
struct Um { M m; Um() {} Um(Um&& o) : m(static_cast<M&&>(o.m)) {} };
struct C { M m; int n; };
// Two candidates for the result: neither is constructed in place.
M pick(bool b) { M x, y; x.v = 1; y.v = 2; if (b) return x; return y; }
C pickc(bool b, C c) { C x; x.n = 3; if (b) return x; return c; }
const M& viewed(const M& m) { return m; }
int main() {
  Im i;
  Im j(static_cast<Im&&>(i));
  Im k = static_cast<Im&&>(i);
  j = static_cast<Im&&>(k);
  printf("%d %d\n", j.m.v, k.m.v);
  Um u;
  Um w(static_cast<Um&&>(u));
  M m;
  M n(static_cast<M&&>(m));
  printf("%d\n", viewed(static_cast<M&&>(n)).v);
  M a = pick(true);
  printf("a %d\n", a.v);
  C c;
  C d = pickc(false, c);
  printf("d %d\n", d.m.v);
  return 0;
}
