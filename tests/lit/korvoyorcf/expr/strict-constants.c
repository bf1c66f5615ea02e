/* Array bounds in strict C89: integral constant expressions, where member
   selection, a function operand of sizeof, a comma (also in an operand that
   is not evaluated) and a zero bound are errors.
RUN: not %korvoyorcf -Xc=ansi --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
CHECK: strict-constants.c(14,9): error 60: this operator is not allowed in an integral constant expression
CHECK: strict-constants.c(15,8): error 56: operand of sizeof may not be a function
CHECK: strict-constants.c(16,18): error 57: this operator is not allowed in a constant expression
CHECK: strict-constants.c(17,8): error 28: expression must have a constant value
CHECK: strict-constants.c(18,10): error 57: this operator is not allowed in a constant expression
CHECK: strict-constants.c(19,7): error 95: the size of an array must be greater than zero
*/
struct S { int i; } s;
int x;
char a1[s.i];
char a2[sizeof(void())];
char a3[1 ? 1 : (2, 3)];
char a4[x];
char a5[(1, 2)];
char a6[sizeof(int) - 4];
