// Function parameter packs captured by a lambda in a variadic function
// template: by copy ([xs...]), by reference ([&xs...], the lambda changes
// them) and implicitly ([=]), expanded again in the body.
#include <stdio.h>
int g(int a, int b) { return a * 10 + b; }
int g(int a) { return a; }
template <class... T> int s(T... xs) { return [xs...] { return g(xs...); }(); }
template <class... T> int r(T... xs) {
  int k = [&xs...]() { return g(++xs...); }();
  return k * 100 + g(xs...);
}
template <class... T> int q(T... xs) {
  auto l = [=] { return g(xs...); };
  return l();
}
int main() {
  printf("%d %d %d %d\n", s(1, 2), s(3), r(4, 5), q(6, 7));
  return 0;
}
