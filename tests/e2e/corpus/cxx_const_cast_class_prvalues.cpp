// const_cast<T&&> of class prvalues: the value becomes a temporary that
// lives to the end of the full-expression, and the cast yields it as an
// xvalue of T (constructed and destroyed once, modifiable through it).
#include <stdio.h>
struct S {
  int v;
  S(int x) : v(x) { printf("S(%d)\n", x); }
  ~S() { printf("~S(%d)\n", v); }
  int bump() { return ++v; }
};
struct A { int a, b; };
int take(S&& s) { return s.v * 2; }
int main() {
  int r = const_cast<S&&>(S(3)).bump();
  printf("%d\n", r);
  printf("%d\n", take(const_cast<S&&>(S(5))));
  const A ca = {1, 2};
  printf("%d\n", const_cast<A&&>(A{7, 8}).b + const_cast<A&&>(static_cast<const A&&>(A{1, 1})).a);
  printf("%d\n", ca.a);
  return 0;
}
