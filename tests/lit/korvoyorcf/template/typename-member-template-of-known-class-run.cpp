// "typename A::template B<U>" where A is known (a class, or a class
// template's instance being made) names the instance A::B<U> itself: a
// member template defined outside its class with that spelling matches
// its declaration, which says "B<U>" (was: "qualified name is not a member
// of class"). The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

template <class T> struct Outer {
  template <class U> struct Pair { T t; U u; };
  template <class U> static Pair<U> make(T t, U u);
  template <class U> int take(Pair<U> p) const;
};
// Return type and parameter spelt through the class template's own name.
template <class T> template <class U>
typename Outer<T>::template Pair<U> Outer<T>::make(T t, U u) { return Pair<U>{t, u}; }
template <class T> template <class U>
int Outer<T>::take(typename Outer<T>::template Pair<U> p) const { return (int)p.t * 10 + (int)sizeof(p.u); }

struct Plain {
  template <class U> struct Box { U v; };
  template <class U> static Box<U> wrap(U u);
};
template <class U> typename Plain::template Box<U> Plain::wrap(U u) { return Box<U>{u}; }

template <class X, class Y> struct same { static const bool value = false; };
template <class X> struct same<X, X> { static const bool value = true; };
template <class U> struct Names {
  typedef typename Plain::template Box<U> spelt_with_typename;
  typedef Plain::Box<U> spelt_plain;
};
static_assert(same<Names<long>::spelt_with_typename, Names<long>::spelt_plain>::value, "one type");

int main() {
  Outer<int>::Pair<double> p = Outer<int>::make(3, 2.75);
  Outer<long> o;
  printf("%d %.2f %d %d\n", p.t, p.u, o.take(Outer<long>::make(4L, 'c')), Plain::wrap(7).v);
  return 0;
}
