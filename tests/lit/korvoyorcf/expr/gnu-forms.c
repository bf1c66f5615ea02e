// GNU C expression forms in file-scope initializers, with the values and
// the error kinds of the cross gcc (gcc -std=gnu99 accepts every line but
// the statement expression, which it rejects outside functions too).
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -tr1 %s > %t.out 2>&1
// RUN: FileCheck %s --implicit-check-not=error < %t.out
int x;
// CHECK-DAG: VARIABLE {{.*}} a1/ {{.*}} S= int 3
int a1 = __extension__ 3;
// CHECK-DAG: VARIABLE {{.*}} c1/ {{.*}} S= int 3
int c1 = 3 ?: 4;
// CHECK-DAG: VARIABLE {{.*}} t1/ {{.*}} S= double 2
__typeof__(x + 1.0) t1 = 2;
// CHECK-DAG: VARIABLE {{.*}} w1/ {{.*}} S= int 8
int w1 = sizeof(L"ab" "c");
// CHECK-DAG: VARIABLE {{.*}} r1/ {{.*}} S= double 1
double r1 = __real__ (1.0 + 2.0i);
// CHECK-DAG: VARIABLE {{.*}} eq/ {{.*}} S= int 1
int eq = (int*)0 == (void*)0;
// CHECK-DAG: VARIABLE {{.*}} cmp/ {{.*}} S= int 1
int cmp = &x == &x;
// CHECK-DAG: VARIABLE {{.*}} px/ {{.*}} S= int* &x
int *px = &x + 1 - 1;
// CHECK-DAG: VARIABLE {{.*}} diff/ {{.*}} S= long 0
long diff = &x - &x;
// CHECK-DAG: VARIABLE {{.*}} cast/ {{.*}} S= int 64
int cast = (int)(char)(short)1000000;
// CHECK-DAG: VARIABLE {{.*}} bool1/ {{.*}} S= int 2
int bool1 = (_Bool)0.1 + (_Bool)2;
// CHECK-DAG: gnu-forms.c([[@LINE+1]],10): error 1180: statement expressions are only allowed in block scope
int se = ({ 1; });
