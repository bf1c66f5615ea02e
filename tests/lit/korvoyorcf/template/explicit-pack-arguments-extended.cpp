// Explicit arguments for a template parameter pack are its first
// elements: deduction from a class's arguments may add more after them
// (types, values, a pack expanded over parameters that are no pack, a
// function parameter pack), and must agree with those given. It was "no
// instance of function template matches". The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen -I%S/../../../e2e/include -DMISMATCH %s > %t/err.out 2>&1
// RUN: FileCheck %s < %t/err.out
#include <stdio.h>
template <class... U> struct V { int n() const { return sizeof...(U); } };
template <class... U> int r(V<U...>* v) { return v->n() * 10 + sizeof...(U); }
template <int... N> struct S { int n() const { return sizeof...(N); } };
template <int... N> int s(S<N...> x) { return x.n() * 10 + sizeof...(N); }
template <int I, class A, class B> struct impl { A a; B b; };
template <class... U> int q(impl<0, U...>*) { return sizeof...(U); }
template <class T, class... U> int mixed(T, V<U...>*) { return sizeof...(U); }
template <class... U> int fn(U...) { return sizeof...(U); }
#ifdef MISMATCH
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error {{[0-9]+}}: no instance of function template "r" matches the argument list
int bad = r<char>((V<int, int>*)0);
#endif
int main() {
  V<int, int> vv;
  impl<0, int, char> ii;
  printf("%d %d %d %d %d %d\n", r<int>(&vv), r<int, int>(&vv), s<1>(S<1, 2, 3>()), q<int>(&ii), mixed<long, int>(1L, &vv), fn<int>(1, 2.0, 'c'));
  return 0;
}
