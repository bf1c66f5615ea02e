// conversions inside templates: conditions on dependent classes with
// conversion operators, switch on a dependent value, overloaded operators
// chosen at instantiation, static_cast of dependent classes
#include <stdio.h>
template <class T> struct Opt {
  T v; bool has;
  explicit operator bool() const { return has; }
  const T& operator*() const { return v; }
};
// T is deduced from both arguments, so they must agree: a double Opt needs 0.0, not 0, as its
// fallback.
template <class T> T value_or(const Opt<T>& o, T d) { return o ? *o : d; }
template <class T> int classify(T t) {
  // The cast is required for Level, whose conversion to int is explicit; Level{1} gives 101 and 7L
  // falls to 199.
  switch (static_cast<int>(t)) { case 0: return 100; case 1: return 101; default: return 199; }
}
struct Level { int l; explicit operator int() const { return l; } };
// The operand order picks the operator+: Cm{3} + 4 holds 7, while 2 + Cm{9} is 2009.
template <class A, class B> auto combine(A a, B b) -> decltype(a + b) { return a + b; }
struct Cm { int v; };
Cm operator+(Cm a, int k) { return Cm{a.v + k}; }
int operator+(int k, Cm a) { return k * 1000 + a.v; }
template <class T> int count_true(const T* xs, int n) {
  int c = 0;
  // An if condition may use an explicit operator bool, so the same loop accepts Opt elements.
  for (int i = 0; i < n; ++i) if (xs[i]) ++c;
  return c;
}
int main() {
  Opt<int> a{5, true}, b{0, false};
  Opt<double> c{2.5, true};
  printf("%d %d %g\n", value_or(a, -1), value_or(b, -1), value_or(c, 0.0));
  printf("%d %d %d\n", classify(Level{1}), classify(0), classify(7L));
  printf("%d %d\n", combine(Cm{3}, 4).v, combine(2, Cm{9}));
  Opt<int> arr[4] = {{1, true}, {2, false}, {3, true}, {4, true}};
  printf("%d\n", count_true(arr, 4));
  return 0;
}
