// Friends found only through their classes' arguments: function templates
// defined in a class (and class template) stay out of ordinary lookup until
// declared outside, and a call that ordinary lookup does not resolve weighs
// every function argument-dependent lookup brings, the first one included.
// A template a friend declaration only declares is found the same way
// before its definition outside the class.
#include <stdio.h>
int f(int) { return 10; }
struct A {
  template <class T> friend int f(T) { return 1; }  // f(1L) takes ::f(int)
  template <class T> friend int k2(T, A) { return 2; }
  template <class T> friend int twice(T) { return 3; }
};
template <class T> int twice(T);  // now ordinary lookup finds it
template <class T> struct B {
  template <class U> friend int bf(U, B) { return 4; }
};
struct C {
  template <class T> friend int operator+(C, T) { return 6; }
};
namespace N {
struct G {
  template <class T> friend int decl_only(T, G);
};
int early(G g) { return decl_only(1, g); }
template <class T> int decl_only(T, G) { return 9; }
}  // namespace N
struct E;
struct D {
  friend int pick(D, const E&, long) { return 7; }
};
struct E {
  friend int pick(D, const E&, int) { return 8; }
};
int main() {
  A a;
  B<int> b;
  C c;
  D d;
  E e;
  printf("%d %d %d %d %d\n", f(1L), f(a), k2(1, a), twice(1), bf(1, b));
  printf("%d %d %d %d\n", c + 1, operator+(c, 2), pick(d, e, 1L), pick(d, e, 1));
  N::G g;
  printf("%d %d %d\n", N::early(g), decl_only(2L, g), N::decl_only('c', g));
  return 0;
}
