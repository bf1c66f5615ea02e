// A member function of a class template whose default argument is followed
// by a function parameter pack: in an instance the pack's elements are
// parameters of the expansion, not parameters without a default after one
// (A<int, char> was 307 "default argument not at end of parameter list").
// A partial specialization of a member class template declared outside its
// class and then defined there is one partial specialization (X<int>::M<int*>
// was 840 "more than one partial specialization matches"). The values are
// g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class... T> struct A {
  int f(int a = 1, T... t) {
    int s[] = {0, (int)t...};
    int r = a * 1000;
    for (int v : s) r += v;
    return r + (int)sizeof...(T) * 100000;
  }
  int g(int a = 2, const T &... t);
  struct B {
    long h(long a = 3, T *... p) { return a + (long)sizeof...(T) * 10; }
  };
};
template <class... T> int A<T...>::g(int a, const T &... t) {
  int s[] = {a, (int)t...};
  int r = 0;
  for (int v : s) r = r * 10 + v;
  return r;
}

template <class T> struct X {
  template <class U> struct M { int v() { return 1; } };
};
template <class T> template <class U> struct X<T>::M<U*>;
template <class T> template <class U> struct X<T>::M<U**>;
template <class T> template <class U> struct X<T>::M<U*> {
  T t;
  U u;
  int v() { return (int)sizeof(T) * 10 + (int)sizeof(U) + t + u; }
};
template <class T> template <class U> struct X<T>::M<U*>;
template <class T> template <class U> struct X<T>::M<U**> { int v() { return 200 + (int)sizeof(U); } };

int main() {
  A<> e;
  A<int, char> a;
  A<int, char, long> c;
  printf("%d %d\n", e.f(), e.f(7));
  printf("%d\n", a.f(4, 5, 'a'));
  printf("%d\n", c.f(2, 3, -4, 50L));
  printf("%d %d %d\n", e.g(), a.g(3, 4, 5), c.g(1, 2, 3, 4L));
  int i = 0;
  char ch = 0;
  A<int, char>::B b;
  A<>::B b0;
  printf("%ld %ld\n", b.h(9, &i, &ch), b0.h());
  X<short>::M<char*> m;
  m.t = 3;
  m.u = -2;
  X<int>::M<double**> n;
  X<int>::M<int> o;
  printf("%d %d %d\n", m.v(), n.v(), o.v());
  return 0;
}
