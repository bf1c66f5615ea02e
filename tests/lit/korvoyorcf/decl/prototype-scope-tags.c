// A structure, union or enumeration first named in a parameter list is
// local to that prototype: warning 232 in C (gcc: "declared inside parameter
// list will not be visible outside"), at the tag's name. A tag declared
// before, an unnamed tag, enumerators and the parameters themselves draw
// nothing.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
// RUN: %korvoyorcf -Xc=ansi+c99 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
struct Known;
// CHECK: ([[@LINE+1]],14): warning 232: declaration is not visible outside of function
void f(struct S *p, struct Known *k);
// CHECK: ([[@LINE+1]],13): warning 232: declaration is not visible outside of function
void g(union U *u);
// CHECK: ([[@LINE+1]],12): warning 232: declaration is not visible outside of function
void h(enum E { E0, E1 } e);
void k(struct { int x; } *p);
