// Addresses in file-scope initializers: cast to an integer as wide as a
// pointer they stay address constants (GNU C, as the cross gcc accepts
// them), and taking a static variable's address counts as a use of it.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -tr1 %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out --implicit-check-not=error --implicit-check-not="warning 178"
int x;
// CHECK-DAG: VARIABLE {{.*}} l/ {{.*}} S= long &x
long l = (long)&x;
// CHECK-DAG: VARIABLE {{.*}} i/ {{.*}} S= int &x
int i = (int)&x;
// CHECK-DAG: VARIABLE {{.*}} u/ {{.*}} S= unsigned_long &x+8
unsigned long u = (unsigned long)&x + 8;
static int sx = 7;
static int sa[4];
// CHECK-DAG: VARIABLE {{.*}} p/ {{.*}} S= int* &sx
int *p = &sx;
int *q = sa + 1;
// An unused static variable still gets its warning.
// CHECK-DAG: warning 178: variable "unused" was declared but never referenced
static int unused;
