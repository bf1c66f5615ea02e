// Misuses of the weakref attribute. From GNU 4.2 a weak reference must have
// internal linkage; before it (GNU 4.1, the default), external linkage.
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --gnu_version=40300 --display_error_number -s %t.o %s 2>&1 | FileCheck %s --implicit-check-not=': error'
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number -s %t.o %s 2>&1 | FileCheck --check-prefix=OLD %s

extern int ext_f(int) __attribute__((weakref("t1")));
// CHECK: attribute-weakref-errors.c([[@LINE-1]],{{[0-9]+}}): error 2018: attribute "weakref" does not apply to a variable or function with external linkage
// OLD-NOT: ([[@LINE-2]],{{[0-9]+}}): error
static int init_v __attribute__((weakref("t2"))) = 3;
// CHECK: attribute-weakref-errors.c([[@LINE-1]],{{[0-9]+}}): error 1168: entity declared as alias cannot have definition
// OLD: attribute-weakref-errors.c([[@LINE-2]],{{[0-9]+}}): error 1422: the "weakref" attribute can only appear on functions and variables with external linkage
static int def_f(int) __attribute__((weakref("t3")));
static int def_f(int x) { return x; }
// CHECK: attribute-weakref-errors.c([[@LINE-2]],{{[0-9]+}}): error 1168: entity declared as alias cannot have definition
static int self_f(int) __attribute__((weakref("self_f")));
// CHECK: attribute-weakref-errors.c([[@LINE-1]],{{[0-9]+}}): error 1572: alias creates cycle of aliased entities
static int v_of_f __attribute__((weakref("here_f")));
int here_f(int x) { return x; }
// CHECK: attribute-weakref-errors.c([[@LINE-2]],{{[0-9]+}}): error 1167:
int use(void) { return def_f(1) + self_f(2) + v_of_f; }
