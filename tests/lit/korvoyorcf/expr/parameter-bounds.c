/* Parameters named in the array bounds of later parameters of the same
   prototype (and of a nested one): accepted as variable-length bounds in
   C99; strict C89 has no variable-length arrays, so each is not constant.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | count 0
RUN: not %korvoyorcf -Xc=ansi --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --check-prefix=C89 --implicit-check-not=error --implicit-check-not=warning
C89: parameter-bounds.c(12,21): error 28: expression must have a constant value
C89: parameter-bounds.c(13,31): error 28: expression must have a constant value
C89: parameter-bounds.c(13,34): error 28: expression must have a constant value
C89: parameter-bounds.c(14,36): error 28: expression must have a constant value
C89: parameter-bounds.c(14,39): error 28: expression must have a constant value
*/
int k(int n, int vla[n]);
int k2(int n, int m, char (*p)[n][m], int q[sizeof(n)]);
int k3(int n, int (*f)(int m, int a[m][n]));
