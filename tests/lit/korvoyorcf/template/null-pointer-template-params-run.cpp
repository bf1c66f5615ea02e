// Non-type template parameters of pointer type over the other parameters
// take null pointer defaults: the enable_if-as-pointer idiom
// ("typename enable_if<C, int>::type* = nullptr") drops the function
// template or class template whose condition fails, and "T* P = nullptr"
// is a null pointer, as are "template <int* P>" given nullptr and a class
// template's "const char* S = nullptr". Each stopped with "non-type template parameters other
// than integers and enumerations". The values and the instances' names are
// g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_Z.*\)/\1/p' | sort > %t/ours.names
// RUN: powerpc-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_Z.*\)/\1/p' | sort > %t/gxx.names
// RUN: diff %t/gxx.names %t/ours.names
// RUN: FileCheck %s < %t/ours.names
// CHECK: _Z3bigIcLPi0EEiT_
// CHECK: _Z3bigIiLPi0EEiT_
// CHECK: _Z3nulIiLPi0EEiv
// CHECK: _Z4readILPi0EEiv
// CHECK: _ZN1XILPKc0EE1fEv
#include <stdio.h>
template <bool C, class T = void> struct en {};
template <class T> struct en<true, T> { typedef T type; };
template <class T, typename en<(sizeof(T) > 2), int>::type* = nullptr> int big(T) { return 1; }
template <class T, typename en<(sizeof(T) <= 2), int>::type* = nullptr> int big(T) { return 0; }
template <class T, typename en<(sizeof(T) > 2)>::type* = nullptr> struct S { int v = 5; };
template <class T, T* P = nullptr> int nul() { return P == nullptr; }
template <int* P> int read() { return P == nullptr; }
template <const char* S = nullptr> struct X {
  int f() { return S == nullptr; }
};
int main() {
  S<int> s;
  X<> x;
  X<nullptr> y;
  printf("%d %d %d %d\n", big(1), big('c'), s.v, nul<int>());
  printf("%d %d %d\n", read<nullptr>(), x.f(), y.f());
  return 0;
}
