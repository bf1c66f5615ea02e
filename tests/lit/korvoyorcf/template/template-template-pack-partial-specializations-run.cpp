// A partial specialization over a template template parameter pack
// ("template <template <int> class A0, template <int> class... Rest>
// struct X<A0, Rest...>", the shape of a list of ABI tags) was refused:
// "pack expansion does not make use of any argument packs". It is chosen for
// one or more templates, with sizeof...(Rest) the rest's count, A0 usable as
// a template, and Rest expanded again; an empty list takes the primary. The
// values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

template <int N> struct a { static const int v = 10 + N; };
template <int N> struct b { static const int v = 20 + N; };
template <int N> struct c { static const int v = 30 + N; };

template <template <int> class... L> struct X {
  static const int rest = -1;
  static int first() { return 0; }
  static int sum() { return 0; }
};
template <template <int> class A0, template <int> class... Rest> struct X<A0, Rest...> {
  static const int rest = sizeof...(Rest);
  typedef A0<1> head;
  static int first() { return head::v; }
  // Rest expanded as the arguments of the same template.
  static int sum() { return A0<2>::v + X<Rest...>::sum(); }
};

// A pack of templates after a fixed one, and one before a type.
template <class T, template <int> class... L> struct Y { static const int n = 100; };
template <template <int> class... L> struct Y<int, L...> { static const int n = sizeof...(L); };

int main() {
  printf("%d %d %d\n", X<a, b, c>::rest, X<a, b, c>::first(), X<a, b, c>::sum());
  printf("%d %d %d\n", X<c>::rest, X<c>::first(), X<c>::sum());
  printf("%d %d\n", X<>::rest, X<>::first());
  printf("%d %d %d\n", Y<int, a, b>::n, Y<int>::n, Y<char, a>::n);
  return 0;
}
