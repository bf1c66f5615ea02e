// A cast to a pointer to a more aligned floating-point type warns (1783)
// when the address is an object plus an offset that is no multiple of the
// required alignment, naming the alignment known from the offset.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not=warning --implicit-check-not=error
char buf[16];
float *f1 = (float *)&buf[1];
// CHECK: ([[@LINE-1]],12): warning 1783: cast from "char *" to "float *" increases required alignment from 1 to 4
double *d2 = (double *)&buf[6];
// CHECK: ([[@LINE-1]],13): warning 1783: cast from "char *" to "double *" increases required alignment from 2 to 8
float *f4 = (float *)&buf[4];
double dv;
float *f5 = (float *)&dv;
int *i1 = (int *)&buf[1];
