// Foldable GNU builtins in static initializers are constants (the cross gcc
// accepts each and gives the same values); in an array bound too.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -tr1 %s > %t.out 2>&1
// RUN: FileCheck %s --implicit-check-not=error --implicit-check-not=warning < %t.out
// CHECK-DAG: VARIABLE {{.*}} b1/ {{.*}} S= int 4
int b1 = __builtin_abs(-4);
// CHECK-DAG: VARIABLE {{.*}} b2/ {{.*}} S= double inf
double b2 = __builtin_inf();
// CHECK-DAG: VARIABLE {{.*}} b5/ {{.*}} S= double inf
double b5 = __builtin_huge_val();
// CHECK-DAG: VARIABLE {{.*}} b6/ {{.*}} S= float nan
float b6 = __builtin_nanf("");
// CHECK-DAG: VARIABLE {{.*}} b7/ {{.*}} S= int 7
int b7 = __builtin_abs(-3) + __builtin_abs(4);
char a[__builtin_abs(-4) == 4 ? 1 : -1];
