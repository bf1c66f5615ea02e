// Conversion function templates of classes in namespaces, defined outside
// the namespace: the conversion type sees the template's own parameters
// as well as the namespace's names (the typedef Z, the class W), for a class
// template's member template too. Reopening the namespace to read the type
// hid the template parameter: "N::M::Y::operator T()" was error 298 and 789.
// The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// An undeclared name as the conversion type stays an error.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include -DUNDECLARED %s 2>&1 | FileCheck %s --implicit-check-not='): error'
#include <stdio.h>
namespace N {
typedef long Z;
struct W { int w; };
namespace M {
struct Y {
  template <class T> operator T();
  template <class T> operator T*();
  operator Z();
  operator W();
};
}  // namespace M
template <class U> struct X {
  U u;
  template <class T> operator T() const;
  operator Z() const;
};
}  // namespace N
template <class T> N::M::Y::operator T() { return T(sizeof(T)); }
template <class T> N::M::Y::operator T*() {
  static T t = T(7);
  return &t;
}
N::M::Y::operator Z() { return 42; }
N::M::Y::operator W() {
  W w = { 9 };
  return w;
}
template <class U> template <class T> N::X<U>::operator T() const { return T(u + sizeof(T)); }
template <class U> N::X<U>::operator Z() const { return Z(u) * 10; }
#ifdef UNDECLARED
// CHECK: conversion-templates-outside-namespace-run.cpp([[@LINE+2]],37): error 298: expected an operator
// CHECK: conversion-templates-outside-namespace-run.cpp([[@LINE+1]],19): error 789: not a valid member class or function template declaration
template <class T> N::M::Y::operator V() { return 0; }
#endif
int main() {
  N::M::Y y;
  int i = y;
  short s = y;
  char c = y;
  long z = y;
  N::W w = y;
  double* d = y;
  printf("%d %d %d %ld %d %g\n", i, s, c, z, w.w, *d);
  N::X<int> x = { 3 };
  char xc = x;
  double xd = x;
  long xz = x;
  printf("%d %g %ld\n", xc, xd, xz);
  return 0;
}
