// Diagnostics of the special expression forms in file-scope initializers:
// generic selection, sizeof/alignof/offsetof operands, the complex-part
// operators and the GNU builtins with constant operands.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --c11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
struct S { int i; int b : 3; double d; };
struct Inc;
struct S s;
// CHECK: file-scope-special-forms.c([[@LINE+1]],33): error 2692: a default association already appeared in this _Generic selection
int g1 = _Generic(1, default: 1, default: 2);
// CHECK: file-scope-special-forms.c([[@LINE+1]],9): error 2695: no association matches the selector type "double"
int g2 = _Generic(1.0, int: 1, long: 2);
// CHECK: file-scope-special-forms.c([[@LINE+1]],29): error 2694: duplicate association type ("signed int") in _Generic selection
int g3 = _Generic(1, int: 1, signed int: 2);
// CHECK: file-scope-special-forms.c([[@LINE+1]],21): error 357: type must be an object type
int g4 = _Generic(1, struct Inc: 1, default: 0);
// CHECK: file-scope-special-forms.c([[@LINE+1]],21): error 357: type must be an object type
int g5 = _Generic(1, void(void): 1, default: 0);
// CHECK: file-scope-special-forms.c([[@LINE+1]],15): error 72: operand of sizeof may not be a bit field
int s1 = sizeof(s.b);
// CHECK: file-scope-special-forms.c([[@LINE+1]],9): error 70: incomplete type is not allowed
int s2 = sizeof(struct Inc);
// CHECK: file-scope-special-forms.c([[@LINE+1]],9): error 70: incomplete type is not allowed
int s3 = _Alignof(struct Inc);
// CHECK: file-scope-special-forms.c([[@LINE+1]],48): error 1440: second operand of offsetof may not be a bit field
unsigned long o1 = __builtin_offsetof(struct S, b);
// CHECK: file-scope-special-forms.c([[@LINE+1]],19): error 1438: expected a class, struct, or union type
unsigned long o2 = __builtin_offsetof(int, x);
// CHECK: file-scope-special-forms.c([[@LINE+1]],12): warning 1458: __real/__imag applied to real value
double r1 = __real__ 2.0;
// CHECK: file-scope-special-forms.c([[@LINE+1]],12): warning 1458: __real/__imag applied to real value
double i1 = __imag__ 3;
_Complex double z = __builtin_complex(1.0, 2.0);
// CHECK: file-scope-special-forms.c([[@LINE+1]],39): error 2690: expected an operand of real floating-point type (not "int")
_Complex double z2 = __builtin_complex(1, 2.0);
int t1 = __builtin_types_compatible_p(int, void(void));
// CHECK: file-scope-special-forms.c([[@LINE+1]],31): error 28: expression must have a constant value
int ch = __builtin_choose_expr(s.i, 1, 2);
