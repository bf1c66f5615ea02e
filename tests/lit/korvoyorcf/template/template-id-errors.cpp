// A template-id whose arguments do not fit its template is one error: the
// name still stands for a type (the error type), so the declaration, the
// parameter, the base clause or the expression it is in goes on without a
// further "no type specifier" (77) or "expected a ..." (65, 18) message, and
// the names it declares stay declared.
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: grep error %t.out | FileCheck %s
template <class T> struct X { T v; };
template <class T, class U> struct Y { T v; };
template <class T> using Ptr = T *;

X<int, int> a;
// CHECK: template-id-errors.cpp(12,{{[0-9]+}}): error 445:
Y<int> b;
// CHECK-NEXT: template-id-errors.cpp(14,{{[0-9]+}}): error 444:
X<int, char> *p, q;
int use_q() { return q.v + p->v; }
// CHECK-NEXT: template-id-errors.cpp(16,{{[0-9]+}}): error 445:
int f(X<int, int> x, int y);
// CHECK-NEXT: template-id-errors.cpp(19,{{[0-9]+}}): error 445:
Ptr<int, int> r;
// CHECK-NEXT: template-id-errors.cpp(21,{{[0-9]+}}): error 445:
struct D : X<int, int> {
  int w;
};
int use_d() { D d; return d.w; }
// CHECK-NEXT: template-id-errors.cpp(23,{{[0-9]+}}): error 445:
int in_expression() { return X<int, int>().v; }
// CHECK-NEXT: template-id-errors.cpp(28,{{[0-9]+}}): error 445:
// CHECK-NOT: error
