// Complex types take a floating base type, and complex values have no
// order and no integer operators.
// RUN: not %korvoyorcf -Xc=ansi+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --check-prefix=CXX --implicit-check-not=error
double _Complex a, b;
// CHECK: errors.c([[@LINE+2]],{{[0-9]+}}): error 1057: _Complex can only be used with floating-point types
// CXX: errors.c([[@LINE+1]],{{[0-9]+}}): error 1057: _Complex can only be used with floating-point types
_Complex int ci;
// CHECK: errors.c([[@LINE+2]],{{[0-9]+}}): error 1068
// CXX: errors.c([[@LINE+1]],{{[0-9]+}}): error 1068: a floating-point type must be included in the type specifier for a _Complex or _Imaginary type
_Complex plain;
// CHECK: errors.c([[@LINE+2]],22): error 1058: complex type is not allowed
// CXX: errors.c([[@LINE+1]],22): error 1058: complex type is not allowed
int lt(void) { return a < b; }
// CHECK: errors.c([[@LINE+4]],35): error 849: expression must have integral or enum type
// CHECK: errors.c([[@LINE+3]],39): error 849: expression must have integral or enum type
// CXX: errors.c([[@LINE+2]],35): error 2299: expression must have integral or unscoped enum type
// CXX: errors.c([[@LINE+1]],39): error 2299
double _Complex rem(void) { return a % b; }
// CHECK: errors.c([[@LINE+2]],34): error 849: expression must have integral or enum type
// CXX: errors.c([[@LINE+1]],34): error 2299
double _Complex sh(void) { return a << 1; }
// CHECK: errors.c([[@LINE+2]],24): error 172: invalid type conversion
// CXX: errors.c([[@LINE+1]],24): error 172: invalid type conversion
int cast(void) { return (int *)a != 0; }
