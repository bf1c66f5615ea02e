// Array bounds at file scope must be integral constant expressions: a
// variable's value is not one (28), and a floating value is not integral
// (158). Folded bounds need no message.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s
int x;
int folded[2 + 3 * 4];
long chosen[10 / 3 + (1 ? 4 : 5)];
// CHECK: file-scope-constants.c([[@LINE+1]],{{[0-9]+}}): error 28: expression must have a constant value
int variable[x];
// CHECK: file-scope-constants.c([[@LINE+1]],{{[0-9]+}}): error 158: expression must be an integral constant expression
int floating_b[1.5];
// CHECK-NOT: error {{[0-9]+}}
