// A call of a class object without operator() goes through the class's
// conversion function to a pointer (or reference) to function; with
// several such conversion functions it stops by name, and with none it
// is error 110 as before.
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t
// RUN: not %korvoyorcf -Xc=cp --c++11 -DSEVERAL --no_code_gen %s 2>&1 | FileCheck --check-prefix=STOP %s
typedef int (*fptr)(int);
typedef long (*lptr)(long);
struct C { operator fptr() const; };
struct N { int v; };
int f(C c, N n) {
  int a = c(1);
  int b = c(1, 2);
// CHECK: calls-through-conversion-functions.cpp([[@LINE-1]],15): error 141: too many arguments in function call
  return a + b + n(3);
// CHECK: calls-through-conversion-functions.cpp([[@LINE-1]],17): error 110: expression preceding parentheses of apparent call must have (pointer-to-) function type
}
// CHECK-NOT: error
#ifdef SEVERAL
struct Two { operator fptr(); operator lptr(); };
int g(Two t) { return t(1); }
// STOP: korvoyorcf: calls of class objects through one of several conversion functions to pointers to functions is not available yet
#endif
