// Explicit specializations of member function templates named through
// their class: of a plain class ("template<> int B::f<int>(int)") and of a
// class template instance ("template<> template<> int A<long>::f<int>(int)").
// The specialized body sees the members and this; other arguments and
// other instances still use the template.
#include <stdio.h>

struct B {
  int k = 40;
  template <class U> int f(U u) { return int(sizeof(U)) + int(u) * 0; }
  template <class U> static U twice(U u) { return u + u; }
};
template <> int B::f<int>(int u) { return k + u + 1; }
template <> double B::twice<double>(double d) { return d * 3; }

template <class T> struct A {
  T base;
  template <class U> int f(U) const { return 1; }
  int g() const { return f('x') + 10; }
};
template <> template <> int A<long>::f<int>(int u) const { return int(base) + u; }
template <> template <> int A<long>::f<char>(char c) const { return c == 'x' ? 100 : -1; }

int main() {
  B b;
  A<long> a{40};
  A<int> i{0};
  printf("%d %d %d %g\n", b.f(1), b.f('c'), B::twice(4), B::twice(1.5));
  printf("%d %d %d %d %d\n", a.f(2), a.f(3.0), i.f(5), a.g(), i.g());
  return 0;
}
