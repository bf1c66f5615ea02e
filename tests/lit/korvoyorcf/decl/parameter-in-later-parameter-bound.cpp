// A parameter named in a later parameter's array bound ("int (*p)[k]"), a
// variable-length parameter that C allows and C++ does not: an error at the
// bound, as g++ gives, in GNU C++ too. Before, the constant evaluator took
// the parameter's position in its prototype for a variable and the
// compiler crashed.
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
// RUN: not %korvoyorcf -Xc=cp+gnu_ext --c++11 --display_error_number --no_code_gen %s > %t2.out 2>&1
// RUN: FileCheck %s < %t2.out
int next(int);
int row_size(int k, int (*p)[k]);
// CHECK: (11,29): error 28: expression must have a constant value
int total(int n, int m, int a[n][m]) { return (int)sizeof(a[0]); }
// CHECK: (13,30): error 28: expression must have a constant value
// CHECK: (13,33): error 28: expression must have a constant value
int side_effect(int k, char (*p)[next(k) + 1]) { return (int)sizeof(*p); }
// CHECK: (16,38): error 28: expression must have a constant value
// CHECK-NOT: Internal
