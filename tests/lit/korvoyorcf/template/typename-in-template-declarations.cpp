// "typename" in a template's own declaration: a name that depends on the
// template's parameters is found when an instance is made (a deduction that
// finds no such member type drops the template, so the call has no match);
// one that depends on nothing must name a type at once (outside templates
// too).
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s
struct A { static int v; typedef int t; };
template <class T> typename A::v f(T);
// CHECK: (8,31): error 626: "v" is not a type name
template <class T> typename T::v g(T);
int use_g = g(A());
// CHECK: (11,12): error 305: no instance of function template "g" matches the argument list
template <class T> typename T::t h(T);
int use_h = h(A());
typename A::v w;
// CHECK: (15,9): error 759: member "A::v" is not a type name
// CHECK-NOT: error
