// "return { ... };": the list initializes the returned value (aggregates,
// classes through a constructor, scalars from one element or none), also
// in a lambda with a declared return type.
#include <stdio.h>
struct P { int a, b; };
struct Q { int v; Q(int x, int y) : v(x * y) {} };
P make(int x) { return {x, x + 1}; }
int scalar() { return {7}; }
double zero() { return {}; }
Q q(int k) { return {k, 3}; }
int main() {
  P p = make(4);
  auto l = [](int v) -> P { return {v, -v}; };
  printf("%d %d %d %.1f %d %d\n", p.a, p.b, scalar(), zero(), l(5).b, q(2).v);
  return 0;
}
