// The GNU C cast to a union type builds the union through the member of
// the operand's type; a type no member has is error 120 (the cross gcc
// rejects the same casts).
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -tr1 %s > %t.out 2>&1
// RUN: FileCheck %s --implicit-check-not=error --implicit-check-not=warning < %t.out
union U { int i; float f; char *s; };
// CHECK-DAG: VARIABLE {{.*}} u1/ {{.*}} S= union-U {DESGINATOR({{.*}}/i),3}
union U u1 = (union U)3;
// CHECK-DAG: VARIABLE {{.*}} u2/ {{.*}} S= union-U {DESGINATOR({{.*}}/f),1.5}
union U u2 = (union U)1.5f;
// CHECK-DAG: VARIABLE {{.*}} u3/ {{.*}} S= union-U {DESGINATOR({{.*}}/s),&<"abc">}
union U u3 = (union U)"abc";
// CHECK-DAG: union-casts.c([[@LINE+1]],13): error 120: cast to type "union U" is not allowed
union U u5 = (union U)2.0;
