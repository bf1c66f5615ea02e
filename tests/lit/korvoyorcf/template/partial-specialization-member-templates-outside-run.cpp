// A member template of a partial specialization defined outside it is read
// over the specialization's arguments: in "Spec<T*>::f" of Spec<double*>,
// T is double (it was double*, so sizeof(T) gave a pointer's size). The
// values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class T, class U = void> struct Spec;
template <class T> struct Spec<T*> {
  template <class U> int f(U u);
  template <class U> static T conv(U u);
  int g();
  template <class U> int h(U u) { return (int)sizeof(T) * 10 + (int)sizeof(u); }
};
template <class T> template <class U> int Spec<T*>::f(U u) { return (int)sizeof(T) * 10 + (int)sizeof(u); }
template <class T> template <class U> T Spec<T*>::conv(U u) { return static_cast<T>(u) / 2; }
template <class T> int Spec<T*>::g() { return (int)sizeof(T); }

template <class A, class B> struct Two;
template <class A> struct Two<A, A[2]> {
  template <int N> static int size();
};
template <class A> template <int N> int Two<A, A[2]>::size() { return (int)sizeof(A) * N; }

int main() {
  Spec<double*> s;
  printf("%d %d %d %.2f\n", s.f('c'), s.g(), s.h('c'), Spec<double*>::conv(5));
  printf("%d %d\n", Two<short, short[2]>::size<3>(), Two<char, char[2]>::size<7>());
  return 0;
}
