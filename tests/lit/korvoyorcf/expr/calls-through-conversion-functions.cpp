// A call of a class object without an operator() that takes the arguments
// goes through the class's conversion function to a pointer (or reference)
// to function; among several, overload resolution picks the one whose
// function takes the arguments (350 when none does, also for a single one;
// 351 when two do alike); with none it is error 110 as before.
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t
typedef int (*fptr)(int);
typedef long (*lptr)(long);
struct C { operator fptr() const; };
struct N { int v; };
int f(C c, N n) {
  int a = c(1);
  int b = c(1, 2);
// CHECK: calls-through-conversion-functions.cpp([[@LINE-1]],11): error 350: no operator "()" matches these operands
  return a + b + n(3);
// CHECK: calls-through-conversion-functions.cpp([[@LINE-1]],17): error 110: expression preceding parentheses of apparent call must have (pointer-to-) function type
}
typedef int (*pptr)(int*);
struct Two { operator fptr(); operator lptr(); operator pptr(); };
int g(Two t, int* p) {
  int ok = t(p) + t(1) + t(2L);
  return ok + t(1.5);
// CHECK: calls-through-conversion-functions.cpp([[@LINE-1]],15): error 351: more than one operator "()" matches these operands:
// CHECK-NEXT: function "Two::operator lptr()"
// CHECK-NEXT: function "Two::operator fptr()"
}
int h(Two t) { return t("s"); }
// CHECK: calls-through-conversion-functions.cpp([[@LINE-1]],23): error 350: no operator "()" matches these operands
// CHECK-NEXT: argument types are: (const char [2])
struct K { operator fptr(); };
int k(const K& c) { return c(1); }
// CHECK: calls-through-conversion-functions.cpp([[@LINE-1]],28): error 350: no operator "()" matches these operands
// CHECK-NOT: error
