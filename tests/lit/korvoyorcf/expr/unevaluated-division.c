// A division by zero folds with an error only where its operand is
// evaluated; in the arm that &&, || or ?: skips it is a warning.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not=error
int f(void) { return 0 && 1 / 0; }
// CHECK: ([[@LINE-1]],28): warning 39: division by zero
int g(void) { return 1 ? 2 : 1 / 0; }
// CHECK: ([[@LINE-1]],31): warning 39: division by zero
int k = 0 && 1 / 0;
// CHECK: ([[@LINE-1]],15): warning 39: division by zero
int h(void) { return 1 || 1 % 0; }
// CHECK: ([[@LINE-1]],28): warning 180: right operand of "%" is zero
int y = 1 / 0;
// CHECK: ([[@LINE-1]],10): error 39: division by zero
