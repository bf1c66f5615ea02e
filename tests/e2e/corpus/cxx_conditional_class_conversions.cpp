// Conditional operators whose class arms differ: the arm that converts to
// the other's class (its conversion function, or the other class's
// converting constructor) is converted; the result is a value of that
// class.
#include <stdio.h>
struct A {
  int v;
  A(int x) : v(x) { printf("A(%d)\n", x); }
  A(const A& o) : v(o.v) {}
  ~A() { printf("~A(%d)\n", v); }
};
struct B {
  int k;
  operator A() const { return A(k * 10); }
};
struct Count {
  int n;
};
struct Wrap {
  int w;
  Wrap(Count c) : w(c.n + 100) {}
};
int main(int argc, char**) {
  A a(1);
  B b = {2};
  int first = (argc > 1 ? a : b).v;
  int second = (argc > 0 ? a : b).v;
  Count c = {5};
  Wrap w(c);
  int third = (argc > 0 ? c : w).w;
  int fourth = (argc > 1 ? c : w).w;
  printf("%d %d %d %d\n", first, second, third, fourth);
  return 0;
}
