// Members of a class template defined outside it with a parenthesized
// declarator ("template<class T> void (A<T>::f)() {}", a function
// returning a pointer to an array or to a function, static data members,
// a member function template, a reference return) were refused with 245:
// the qualified name inside the parentheses was not taken for the
// member's. The values and the instances' symbols are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TWVu] \(_ZN.*\)/\1/p' | sort > %t/ours.sym
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsigned-char -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TWVu] \(_ZN.*\)/\1/p' | sort > %t/gxx.sym
// RUN: diff %t/gxx.sym %t/ours.sym
#include <stdio.h>
template<class T> struct A {
  T v;
  void f();
  int (*g())[3];
  void (*h())(int);
  static int x;
  static int a[3];
  template<class U> U m(U);
  T& (r)();
};
static int got;
static void sink(int n) { got += n; }
template<class T> void (A<T>::f)() { v += 1; }
template<class T> int (*A<T>::g())[3] { static int z[3] = {4, 5, 6}; return &z; }
template<class T> void (*A<T>::h())(int) { return sink; }
template<class T> int (A<T>::x) = 7;
template<class T> int (A<T>::a)[3] = {1, 2, 3};
template<class T> template<class U> U (A<T>::m)(U u) { return u + v; }
template<class T> T& (A<T>::r)() { return v; }
int main() {
  A<int> s = {10};
  s.f();
  int (*p)[3] = s.g();
  s.h()(5);
  s.r() += 100;
  printf("%d %d %d %d %d %d %ld\n", s.v, (*p)[2], got, A<int>::x, A<long>::a[1], s.m(2), A<long>{3}.m(4L));
  return s.v == 111 ? 0 : 1;
}
