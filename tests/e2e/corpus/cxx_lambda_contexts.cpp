// Lambdas outside function bodies and in templates: a namespace-scope
// variable's initializer, a default argument (a new closure at each call),
// a default member initializer, function and class templates (one closure
// per instance), and converted to function pointers through a template.
#include <stdio.h>
auto twice = [](int x) { return 2 * x; };
int dflt(int v = [] { return 5; }()) { return v; }
struct S {
  int m = [] { return 7; }();
  int get() const { return m; }
};
template <class T> T sum3(T a) {
  auto add = [a](T b) { return a + b; };
  return add(add(a));
}
template <class T> struct Box {
  T v;
  T scaled(T k) const { return [this, k] { return v * k; }(); }
};
template <class R> R through_pointer(R (*f)(R), R v) { return f(v); }
static int counter() {
  static int calls = 0;
  auto bump = [] { return ++calls; };
  bump();
  return bump();
}
int main() {
  S s;
  Box<int> b = {6};
  Box<double> d = {1.25};
  printf("%d %d %d %d\n", twice(4), dflt(), dflt(2), s.get());
  printf("%d %.1f %d %.2f\n", sum3(2), sum3(1.5), b.scaled(3), d.scaled(2.0));
  printf("%d %.1f\n", through_pointer<int>([](int x) { return x + 100; }, 1),
         through_pointer<double>([](double x) { return x / 4; }, 2.0));
  printf("%d %d\n", counter(), counter());
  return 0;
}
