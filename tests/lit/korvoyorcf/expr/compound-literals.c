// Compound literals in file-scope initializers. An array literal, and any
// literal whose address is taken, is an unnamed static object, so its
// address and its elements' addresses are constants; in GNU C a scalar or
// structure literal read as a value is a constant too, while strict C99
// (like gcc -std=c99 -pedantic-errors) takes it as the value of an object,
// which is not a constant.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -tr1 %s > %t.out 2>&1
// RUN: FileCheck %s --check-prefix=GNU --implicit-check-not=error < %t.out
// RUN: not %korvoyorcf -Xc=ansi+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --check-prefix=C99 --implicit-check-not=error
struct S { int a; int b[2]; };
// GNU-DAG: VARIABLE sc_static int[] {{.*}} TMP.1/ {{.*}} S= int[] {1,2,3}
// GNU-DAG: VARIABLE sc_unspecified int* {{.*}} p4/ {{.*}} S= int* &TMP.1
int *p4 = (int[]){1, 2, 3};
// GNU-DAG: VARIABLE sc_unspecified struct-S* {{.*}} p5/ {{.*}} S= struct-S* &TMP.2
struct S *p5 = &(struct S){ .a = 1, .b = {2, 3} };
// GNU-DAG: VARIABLE sc_static &t int {{.*}} TMP.3/ {{.*}} S= int 7
// GNU-DAG: VARIABLE sc_unspecified int* {{.*}} p6/ {{.*}} S= int* &TMP.3
int *p6 = &(int){7};
// GNU-DAG: VARIABLE sc_unspecified int* {{.*}} p7/ {{.*}} S= int* &TMP.4+4
int *p7 = (int[3]){4, 5, 6} + 1;
// GNU-DAG: VARIABLE sc_unspecified int* {{.*}} p8/ {{.*}} S= int* &TMP.5+8
int *p8 = &(struct S){ 1 }.b[1];
// GNU-DAG: VARIABLE sc_static char[] {{.*}} TMP.6/ {{.*}} S= char[] "abc"
char *str = (char[]){"abc"};
// GNU-DAG: VARIABLE sc_unspecified int {{.*}} x1/ {{.*}} S= int 3
// C99: compound-literals.c([[@LINE+1]],9): error 28: expression must have a constant value
int x1 = (int){3};
// GNU-DAG: VARIABLE sc_unspecified struct-S {{.*}} s1/ {{.*}} S= struct-S {4,{5,6}}
// C99: compound-literals.c([[@LINE+2]],14): warning 522: initialization with "{...}" expected for aggregate object
// C99: compound-literals.c([[@LINE+1]],14): error 28: expression must have a constant value
struct S s1 = (struct S){ 4, { 5, 6 } };
