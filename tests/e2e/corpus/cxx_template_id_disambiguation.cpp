// Template-ids inside forms that may be a declaration or an expression:
// the parser reads ahead, decides, and reads the template-id again.
// "S(f<S>());" in a block is an expression (a block declares no
// template-id or qualified name); sizeof(S(declval<S>())) and
// (S(N::t<int>(1))).v are expressions, also with ">>" closing two lists.
#include <stdio.h>
template <class T> T&& declval();
struct S {
  int v;
  S(int x) : v(x) {}
};
int calls;
template <class T> T f() { ++calls; return T(7); }
namespace N {
template <class T> T t(T x) { ++calls; return x * 2; }
template <class T> struct C {
  static int m() { ++calls; return 40; }
};
}
template <class T> struct D { T x; };
int g() { return (S(N::t<int>(1))).v; }
int main() {
  S(f<S>());
  S(N::t<int>(3));
  S(N::C<int>::m());
  printf("calls %d\n", calls);
  printf("%d %d\n", g(), S(f<S>()).v);
  printf("%d %d\n", (int)sizeof(S(declval<S>())), (int)sizeof(S(N::t<int>(1))));
  S(N::C<D<int>>::m());
  printf("%d\n", (int)sizeof(S(N::C<D<int>>::m())));
  int k = 0;
  if (S(f<S>()).v == 7) k = 1;
  for (S(N::t<int>(2)); k < 3; ++k) {}
  printf("%d calls %d\n", k, calls);
  return 0;
}
