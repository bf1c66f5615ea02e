// Diagnostics of operators in file-scope constant expressions and
// initializers: each operator family's category checks, constant-expression
// rules, folding errors and syntax errors, at the positions reported.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
struct S { int i; } s;
int x;
int *p;
char *cp;
double d;
// CHECK: file-scope-errors.c([[@LINE+1]],10): error 57: this operator is not allowed in a constant expression
char e1[(1, 2)];
// CHECK: file-scope-errors.c([[@LINE+1]],10): error 39: division by zero
char e2[1 / 0];
// CHECK: file-scope-errors.c([[@LINE+1]],10): error 180: right operand of "%" is zero
char e3[5 % 0];
// CHECK: file-scope-errors.c([[@LINE+1]],10): error 62: shift count is negative
char e4[1 << -1];
// CHECK: file-scope-errors.c([[@LINE+1]],8): error 158: expression must be an integral constant expression
char e5[1.5 + 1];
// CHECK: file-scope-errors.c([[@LINE+1]],8): error 70: incomplete type is not allowed
char e6[sizeof(struct T)];
// CHECK: file-scope-errors.c([[@LINE+1]],8): error 28: expression must have a constant value
char e7[s];
// CHECK: file-scope-errors.c([[@LINE+1]],8): error 28: expression must have a constant value
char e8[p * 2];
// CHECK: file-scope-errors.c([[@LINE+1]],8): error 28: expression must have a constant value
char e9[d % 2];
// CHECK: file-scope-errors.c([[@LINE+1]],14): error 28: expression must have a constant value
char e10[(int)p];
// CHECK: file-scope-errors.c([[@LINE+1]],38): error 137: struct "S" has no field "j"
char e11[__builtin_offsetof(struct S, j)];
// CHECK: file-scope-errors.c([[@LINE+1]],11): error 137: struct "S" has no field "j"
char e12[s.j];
// CHECK: file-scope-errors.c([[@LINE+1]],9): error 28: expression must have a constant value
char e13[x ? 1 : 2];
// CHECK: file-scope-errors.c([[@LINE+1]],10): error 28: expression must have a constant value
char e14[+p];
// CHECK: file-scope-errors.c([[@LINE+1]],10): error 28: expression must have a constant value
char e15[~d];
// CHECK: file-scope-errors.c([[@LINE+1]],9): error 120: cast to type "struct S" is not allowed
char e16[(struct S)1];
// CHECK: file-scope-errors.c([[@LINE+1]],16): error 29: expected an expression
char e17[1 ? 2 :];
// CHECK: file-scope-errors.c([[@LINE+1]],15): error 18: expected a ")"
char e18[(1 + 2];
// CHECK: file-scope-errors.c([[@LINE+2]],13): warning 1007: subtraction of pointer types "char *" and "int *" is nonstandard
// CHECK: file-scope-errors.c([[@LINE+1]],10): error 28: expression must have a constant value
int i19 = cp - p;
// CHECK: file-scope-errors.c([[@LINE+1]],10): error 138: expression must be a modifiable lvalue
int i20 = 1 = 2;
// CHECK: file-scope-errors.c([[@LINE+1]],14): error 849: expression must have integral or enum type
int i21 = p + p;
// CHECK: file-scope-errors.c([[@LINE+1]],11): error 76: operand of "*" must be a pointer
int i22 = *x;
// CHECK: file-scope-errors.c([[@LINE+1]],12): error 143: expression must have pointer-to-object type
int i23 = x[3];
int i24 = sizeof(void());
