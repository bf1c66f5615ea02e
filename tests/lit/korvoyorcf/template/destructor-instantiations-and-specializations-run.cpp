// A class template's destructor named by an explicit instantiation
// ("template A<int>::~A();") and by an explicit specialization after the
// template's out-of-class definition ("template<> A<char>::~A() {...}"),
// and a constructor the same ways. Before, the first was error 148 (the
// declaration's type was not a destructor's) and the second error 248 (the
// template's definition was read for A<char> as well). The values are
// g++'s; the instantiated destructor is defined in the object.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -I%S/../../../e2e/include -s %t/t.s %s
// RUN: FileCheck --check-prefix=SYM %s < %t/t.s
// SYM-DAG: _ZN1AIiED1Ev:
// SYM-DAG: _ZN1AIiEC1Ev:
// SYM-DAG: _ZN1AIcED1Ev:
#include <stdio.h>
int log_value = 0;
template <class T> struct A {
  T v;
  A();
  ~A();
};
template <class T> A<T>::A() : v(1) {}
template <class T> A<T>::~A() { log_value = log_value * 10 + v; }
template A<int>::~A();
template A<int>::A();
template <> A<char>::A() : v(5) {}
template <> A<char>::~A() { log_value = log_value * 10 + v + 2; }
template <class T> struct B {
  ~B() {}
};
template B<long>::~B();
int main() {
  { A<int> a; A<char> c; A<short> s; }
  B<long> b;
  printf("%d\n", log_value);
  return 0;
}
