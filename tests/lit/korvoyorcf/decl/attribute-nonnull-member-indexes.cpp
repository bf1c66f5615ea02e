// The indexes of __attribute__((nonnull(...))) on a non-static member
// function (constructors too, also in class templates) count the object as
// 1, its declared parameters from 2, as g++ counts them; 1 is accepted and
// marks nothing. A static member function and a plain function count from
// 1. The C++ library's <locale> has "__attribute__((__nonnull__(2)))
// explicit _Scoped_ptr(_Tp* __ptr)", which was refused (error 1719), so
// std::wstring_convert did not compile. g++ warns of the same three.
// RUN: not %korvoyorcf -Xc=cp+gnu_ext --c++11 -Xgnuversion=470 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not='): error'
struct A {
  __attribute__((__nonnull__(2))) explicit A(int *p) : q(p) {}
  __attribute__((nonnull(1, 2))) void set(int *p) { q = p; }
  __attribute__((nonnull(3))) void pair(int, int *p) { q = p; }
  __attribute__((nonnull(1, 2))) static void both(int *a, int *b) { *a = *b; }
  // CHECK: attribute-nonnull-member-indexes.cpp([[@LINE+1]],{{[0-9]+}}): error 1719: argument for attribute "nonnull" is larger than number of parameters
  __attribute__((nonnull(3))) void one(int *p) { q = p; }
  // CHECK: attribute-nonnull-member-indexes.cpp([[@LINE+1]],{{[0-9]+}}): error 1718: attribute "nonnull" references nonpointer parameter
  __attribute__((nonnull(2))) void value(int v) { *q = v; }
  // CHECK: attribute-nonnull-member-indexes.cpp([[@LINE+1]],{{[0-9]+}}): error 1719: argument for attribute "nonnull" is larger than number of parameters
  __attribute__((nonnull(3))) static void st(int *a, int *b) { *a = *b; }
  int *q;
};
template <class T> struct B {
  __attribute__((__nonnull__(2))) explicit B(T *p) : q(p) {}
  T *q;
};
__attribute__((nonnull(1))) void f(int *p) { *p = 0; }
int main() {
  int x = 1, y = 2;
  A a(&x);
  a.set(&y);
  A::both(&x, &y);
  B<int> b(&x);
  f(&x);
  return *a.q + *b.q;
}
