// Conversion function templates defined outside their class: each
// instance (int, double, a long argument, a cast, a pointer form) is made
// from the definition, for a class template's member template too. Before,
// the definition's instances stopped as not available. The values and the instances' symbols are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -s %t/ours.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^[0-9a-f]* [TW] \(_ZNK.*cv.*\)/\1/p' | sort > %t/ours.sym
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsigned-char -w -c %s -o %t/gxx.o
// RUN: powerpc64-linux-gnu-nm %t/gxx.o | sed -n 's/^[0-9a-f]* [TW] \(_ZNK.*cv.*\)/\1/p' | sort > %t/gxx.sym
// RUN: diff %t/gxx.sym %t/ours.sym
// RUN: FileCheck %s < %t/ours.sym
// CHECK: _ZNK1BIcEcvT_IfEEv
// CHECK: _ZNK1XcvPT_IcEEv
#include <stdio.h>

struct X {
  int v;
  template <class T> operator T() const;
  template <class T> operator T*() const;
};
template <class T> X::operator T() const { return T(v + 7); }
template <class U> X::operator U*() const { return (U*)0 + v; }

template <class T> struct B {
  T base;
  template <class U> operator U() const;
};
template <class T> template <class U> B<T>::operator U() const { return U(base) * 2; }

long take(long l) { return l; }

int main() {
  X x = { 1 };
  int i = x;
  double d = x;
  char* p = x;
  printf("%d %g %d %ld %d\n", i, d, (int)(p - (char*)0), take(x), (int)(unsigned char)x);
  B<char> b = { 20 };
  int bi = b;
  float bf = b;
  printf("%d %g\n", bi, (double)bf);
  return 0;
}
