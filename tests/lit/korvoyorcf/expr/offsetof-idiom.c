// The offsetof idiom in file-scope initializers: the address of a member
// of a null structure pointer folds to the member's offset, also under a
// cast to an integer and in braced lists. The dump shows the values the
// cross gcc gives for the same layout.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -tr1 %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out --implicit-check-not=error
struct S { int a; char b[4]; struct { int x, y; } in; double d; };
// CHECK: VARIABLE {{.*}} p1/ {{.*}} S= int* 0
int *p1 = &((struct S *)0)->a;
// CHECK: VARIABLE {{.*}} p2/ {{.*}} S= int* 12
int *p2 = &((struct S *)0)->in.y;
// CHECK: VARIABLE {{.*}} x5/ {{.*}} S= long 8
long x5 = (long)&((struct S *)0)->in;
// CHECK: VARIABLE {{.*}} x6/ {{.*}} S= long 16
long x6 = (char *)&((struct S *)0)->d - (char *)0;
// CHECK: VARIABLE {{.*}} x7/ {{.*}} S= unsigned_long 7
unsigned long x7 = (unsigned long)&((struct S *)0)->b[3];
// CHECK: VARIABLE {{.*}} offs/ {{.*}} S= unsigned_long[] {16,8}
unsigned long offs[] = { (unsigned long)&((struct S *)0)->d, (unsigned long)&((struct S *)0)->in.x };
char c[(unsigned long)&((struct S *)0)->d == 16 ? 1 : -1];
