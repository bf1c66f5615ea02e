// Overloaded calls whose argument reaches a class parameter through the
// argument's conversion function (or a converting constructor): a
// user-defined conversion in the ranking, against exact matches and
// other user-defined conversions.
#include <stdio.h>
struct A { int v; };
struct C { int w; C(int x) : w(x) {} };
struct B {
  int k;
  operator A() const { A a = {k * 2}; return a; }
};
static int g(A a) { return a.v; }
static int g(int i) { return -i; }
static int g(const char*) { return 999; }
static int h(const A& a) { return a.v + 1000; }
static int h(long) { return -1; }
static int pick(B) { return 1; }
static int pick(A) { return 2; }
static int two(C c, int) { return c.w; }
static int two(A a, long) { return a.v * 100; }
int main() {
  B b = {21};
  A a = {5};
  printf("%d %d %d\n", g(b), g(7), h(b));
  printf("%d %d %d\n", pick(b), pick(a), two(b, 1L));
  printf("%d\n", two(3, 1));
  return 0;
}
