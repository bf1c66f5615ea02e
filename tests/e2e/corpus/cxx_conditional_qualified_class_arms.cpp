// Conditional operators whose class arms differ only in qualifiers: a
// const lvalue and a prvalue give a prvalue copy; two lvalues of one class,
// one const, give a const lvalue of the same object.
#include <stdio.h>
struct S {
  int v;
  S(int x) : v(x) { printf("S(%d)\n", v); }
  S(const S& o) : v(o.v + 100) { printf("copy %d\n", o.v); }
  ~S() { printf("~S %d\n", v); }
};
int pick(bool c, const S& a) { return (c ? a : S(5)).v; }
int pick2(bool c, const S& a) { return (c ? S(6) : a).v; }
const S& same(bool c, const S& a, S& b) { return c ? a : b; }
int main() {
  S a(1), b(2);
  printf("%d\n", pick(true, a));
  printf("%d\n", pick(false, a));
  printf("%d\n", pick2(true, a));
  printf("%d\n", pick2(false, a));
  printf("%d %d\n", &same(true, a, b) == &a, &same(false, a, b) == &b);
  return 0;
}
