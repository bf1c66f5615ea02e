// Value-initialization of a template parameter's type: T() and T{} in
// bodies and in a function template's own declaration (an empty list
// given to a reference to the parameter's type), each instance making the
// zero (or the value-initialized object) of its own type.
#include <stdio.h>
struct S { int a; double d; };
template <class T> void take(const T &) {}
template <class T> int by_list(T, decltype(take<const T &>({})) * = 0) { return 1; }
template <class T> int by_braces(T, decltype(take<T>(T{})) * = 0) { return 2; }
template <class T> int by_parens(T, decltype(take<T>(T())) * = 0) { return 3; }
template <class T> T zero() { return T(); }
template <class T> T zero_braced() { return T{}; }
int main() {
  S s = zero<S>();
  S t = zero_braced<S>();
  printf("%d %d %d\n", by_list(1), by_braces(2.0), by_parens('c'));
  printf("%d %ld %g %d %g %d %p\n", zero<int>(), zero_braced<long>(), zero<double>(), s.a, t.d,
         (int)zero<bool>(), (void *)zero<char *>());
  return 0;
}
