// A class template's constexpr constructor and operator defined outside
// the class are defined for a constant expression that calls them, as its
// named members are (before, only named members were found: "expression
// must have a constant value"). The cross g++ accepts the unit
// (-std=c++11 -fsyntax-only -pedantic-errors).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --allow-empty %s
// CHECK-NOT: error
template <class T> struct W {
  T v;
  constexpr W(T x, int);
  constexpr bool operator==(const W& o) const;
  constexpr bool operator!=(const W& o) const;
  constexpr T get() const;
};
template <class T> constexpr W<T>::W(T x, int) : v(x) {}
template <class T> constexpr bool W<T>::operator==(const W& o) const { return v == o.v; }
template <class T> constexpr bool W<T>::operator!=(const W& o) const { return !(*this == o); }
template <class T> constexpr T W<T>::get() const { return v; }
static_assert(W<int>(1, 0).get() == 1, "get");
static_assert(W<int>(1, 0) == W<int>(1, 0), "eq");
static_assert(W<long>(1, 0) != W<long>(2, 0), "ne");
constexpr W<char> c('a', 0);
static_assert(c.get() == 'a', "object");
