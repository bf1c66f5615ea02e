// A class template's own name inside its members: "R::g()" reaches a
// member of a dependent base, "R::Base::g()" the base by its injected
// name, and "typename R::Base" declares an object of the base.
#include <stdio.h>
template <class T> struct Base {
  T v;
  Base() : v(T(2)) {}
  T g() const { return v * 10; }
  static int count() { return 4; }
};
template <class T> struct R : Base<T> {
  T extra;
  R() : extra(T(5)) {}
  T f() const { return R::g() + R::Base::g() + extra; }
  T h() const {
    typename R::Base copy;
    copy.v = extra;
    return copy.g() + R::count();
  }
};
template <class T> struct Outer {
  struct In : Base<T> {
    T k() const { return In::g() + 1; }
  };
};
int main() {
  R<int> a;
  R<long> b;
  Outer<short>::In in;
  printf("%d %d\n", a.f(), a.h());
  printf("%ld %ld %d\n", b.f(), b.h(), in.k());
  return 0;
}
