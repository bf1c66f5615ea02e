// Equality comparisons of pointers inside functions: void pointers with
// each other, with object pointers, with null pointer constants, and
// pointers to differently qualified versions of one type compare without
// a message (as with the cross gcc); unrelated object pointers are error 42
// (gcc: a warning in GNU C, an error with -pedantic-errors).
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
int f(void *a, void *b, const void *c, int *ip, double *dp, const int *cip) {
  int r = (a != b) + (a == ip) + (ip == a) + (a == 0) + (0 != b) + (b != (void *)0);
  r += (ip == cip) + (cip != ip) + (a == c) + (c != ip);
// CHECK: pointer-comparisons.c([[@LINE+1]],17): error 42: operand types are incompatible ("int *" and "double *")
  return r + (ip == dp);
}
