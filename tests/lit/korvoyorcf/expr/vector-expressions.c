// VMX vector expressions at file scope: vec_step of vector types and
// operands (16 bytes over the element size), vector literals in both
// spellings and a splatted single value; vec_step of a non-vector type is
// an error.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
__vector int vi;
__vector float vf;
char s1[vec_step(__vector int) == 4 ? 1 : -1];
char s2[vec_step(vf) == 4 ? 1 : -1];
char s3[vec_step(__vector signed char) == 16 ? 1 : -1];
char s4[vec_step(__vector signed short) == 8 ? 1 : -1];
char s5[sizeof(vec_step(vi)) == sizeof(sizeof(int)) ? 1 : -1];
__vector int braced = (__vector int){1, 2, 3, 4};
__vector int parenthesized = (__vector int)(1, 2, 3, 4);
__vector int splat = (__vector int)(7);
// CHECK: vector-expressions.c([[@LINE+1]],10): error 996: operand of vec_step must be a vector type
int bad = vec_step(int);
