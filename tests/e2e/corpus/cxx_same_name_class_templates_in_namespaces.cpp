// Class templates of one name in two namespaces and in a class, each with
// members defined outside: in the namespace reopened, qualified by the
// namespace from the global one, and qualified by the class. Each
// definition is its own template's (they were all taken for the last
// template of the name, whose class did not declare them).
#include <stdio.h>
namespace a {
template <class T> struct X { T f(); static int s; };
}
namespace b {
template <class T> struct X { T g(); T f(T); };
}
struct O {
  template <class T> struct X { T h(); };
};
namespace a {
template <class T> T X<T>::f() { return T(1); }
template <class T> int X<T>::s = 10;
}
template <class T> T b::X<T>::g() { return T(2); }
template <class T> T b::X<T>::f(T v) { return v * 3; }
template <class T> T O::X<T>::h() { return T(4); }
int main() {
  a::X<int> x;
  b::X<long> y;
  O::X<char> z;
  printf("%d %d %ld %ld %d\n", x.f(), a::X<int>::s, y.g(), y.f(5), z.h());
  return 0;
}
