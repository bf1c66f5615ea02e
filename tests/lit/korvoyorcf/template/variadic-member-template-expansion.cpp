// A pattern that expands a class template's pack together with a pack of
// one of its member templates is expanded by the member template's
// instances; packs of different lengths are error 2076 there, named as
// written.
// RUN: not %korvoyorcf -Xc=cp --c++11 --no_code_gen --display_error_number %s 2>&1 | FileCheck %s
int g(int, int);
template <class... T> struct S { template <class... U> static int f(U... u) { return g(T(u)...); } };
int x = S<int, int>::f(1, 2);
// CHECK-NOT: error
// CHECK: ([[@LINE-3]],{{[0-9]+}}): error 2076: pack "T" does not have the same number of elements as "u"
// CHECK-NEXT: template <class... T>
// CHECK-NEXT: ^
// CHECK-NEXT: detected during instantiation of "int S<int, int>::f(int)" at line [[@LINE+1]]
int y = S<int, int>::f(1);
