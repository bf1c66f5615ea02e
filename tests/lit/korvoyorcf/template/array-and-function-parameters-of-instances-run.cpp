// A function template's parameter whose type stands for an array or a
// function once the arguments are put in ("T" given as int[3] or
// int(int), "typename T::A", "decltype(t.a)") is a pointer parameter, as a
// parameter written with that type is: the calls and the explicit
// instantiation matched no instance ("no instance of function template").
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 4 4 8 4 2 9 5
#include <stdio.h>
struct S {
  int a[3];
  typedef int A[3];
  typedef int F(int);
};
int twice(int x) { return 2 * x; }
template <class T> int g(T x) { return sizeof(x); }
template <class T> int h(typename T::A x) { return sizeof(x) + x[2] - 3; }
template <class T> int k(T f) { return f(1); }
template <class T> int m(typename T::F f, int x) { return f(x); }
template <class T> int d(T t, decltype(t.a) p) { return sizeof(p) + p[0] - t.a[0]; }
template int d(S, int *);
template <class T> struct X {
  int f(T x) { return x[1]; }
};
int main() {
  int a[3] = {1, 2, 3};
  S s = {{5, 6, 7}};
  X<int[2]> xa;
  int two[2] = {0, 5};
  printf("%d %d %d %d %d %d %d\n", g<int[3]>(a), h<S>(a), g<int(int)>(twice) * 2, d(s, s.a), k<int(int)>(twice),
         m<S>(twice, 4) + 1, xa.f(two));
  return 0;
}
