// Static data members declared auto take their type from their in-class
// initializer (const auto of an integer, constexpr auto of a constexpr
// call, a double and a char): they were a false error 1606 ("a member of
// type const auto cannot have an in-class initializer"). Their values are
// constants (static_assert, an array bound) and read at run time.
#include <stdio.h>
constexpr int sq(int v) { return v * v; }
struct T {
  static const auto a = 7;
  static constexpr auto b = sq(3);
  static constexpr auto c = 2.5;
  static constexpr auto d = 'x';
  static const auto e = 10u;
};
static_assert(T::a == 7 && T::b == 9 && T::c == 2.5 && T::d == 'x', "");
template <class X, class Y> struct same { static const bool value = false; };
template <class X> struct same<X, X> { static const bool value = true; };
static_assert(same<decltype(T::a), const int>::value && same<decltype(T::c), const double>::value, "");
static_assert(same<decltype(T::e), const unsigned>::value && same<decltype(T::d), const char>::value, "");
int arr[T::b];
int main() { printf("%d %d %g %c %u %d\n", T::a, T::b, T::c, T::d, T::e, (int)sizeof arr); return 0; }
