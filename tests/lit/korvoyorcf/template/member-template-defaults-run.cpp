// Non-type template defaults that name earlier parameters are read where
// the template was declared: a namespace's names from outside it, a member
// template's class (a class template instance's own parameters bound, so
// pair<int*>'s and pair<int>'s constraints differ: enable_if on
// is_same<T1, U1> as std::pair's constructors have it), a member class
// template of an instance. Before, they were read at the call (names of
// the namespace unknown, the first instance's T1 taken for every one: the
// wrong overload chosen). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <bool B, class T = void> struct enable_if {};
template <class T> struct enable_if<true, T> { typedef T type; };
template <class T, class U> struct is_same { static constexpr bool value = false; };
template <class T> struct is_same<T, T> { static constexpr bool value = true; };
namespace N {
template <class T> struct X { static const int v = sizeof(T); };
template <class T, int B = X<T>::v> int f(T) { return B; }
template <class T, int B = X<T>::v> struct S { static int g() { return B; } };
}  // namespace N
template <class T1> struct pr {
  T1 first;
  template <class U1, typename enable_if<is_same<T1, U1>::value, bool>::type = true>
  pr(U1 a) : first(a) {}
  template <class U1, typename enable_if<is_same<T1, U1>::value, bool>::type = true>
  static int same(U1) { return 1; }
  static int same(...) { return 0; }
  template <class U1, int B = sizeof(T1) * 10 + sizeof(U1)>
  static int sizes(U1) { return B; }
  template <class U1, int B = sizeof(T1) * 100 + sizeof(U1)>
  struct M {
    static int g() { return B; }
  };
};
int main() {
  int x = 5;
  pr<int*> p(&x);
  pr<int> q(3);
  printf("%d %d\n", *p.first, q.first);
  printf("%d %d %d %d\n", pr<int*>::same(&x), pr<int>::same(1), pr<int>::same(&x), pr<char>::same(1));
  printf("%d %d %d %d %d %d\n", N::f(1.0), N::S<char>::g(), pr<double>::sizes('c'), pr<char>::sizes(1),
         pr<short>::M<double>::g(), pr<int>::M<char>::g());
  return 0;
}
