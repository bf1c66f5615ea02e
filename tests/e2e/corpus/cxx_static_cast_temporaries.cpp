// static_cast to a reference to const or an rvalue reference of a value
// that does not bind directly: the reference binds a temporary of the
// converted value (a literal, a long to int, a constructor, a conversion
// function).
#include <stdio.h>
struct P { int a; P(int x) : a(x) {} };
struct Q { int v; operator int() const { return v; } };
int main() {
  const int& r = static_cast<const int&>(5);
  int&& rr = static_cast<int&&>(6);
  const long& rl = static_cast<const long&>(7);
  long x = 3;
  const int& ri = static_cast<const int&>(x);
  x = 9;
  const P& rp = static_cast<const P&>(8);
  P&& pp = static_cast<P&&>(P(10));
  Q q = {11};
  const int& rq = static_cast<const int&>(q);
  rr += 1;
  printf("%d %d %ld %d %d %d %d\n", r, rr, rl, ri, rp.a, pp.a, rq);
  return 0;
}
