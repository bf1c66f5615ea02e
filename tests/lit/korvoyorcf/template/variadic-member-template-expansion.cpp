// A pattern that expands a class template's pack together with a pack of
// one of its member templates stops clearly (each alone is expanded).
// RUN: not %korvoyorcf -Xc=cp --c++11 --no_code_gen %s 2>&1 | FileCheck %s
int g(int, int);
template <class... T> struct S { template <class... U> static int f(U... u) { return g(T(u)...); } };
int x = S<int, int>::f(1, 2);
// CHECK: pack expansions over both a class template's and a member template's packs is not available yet
