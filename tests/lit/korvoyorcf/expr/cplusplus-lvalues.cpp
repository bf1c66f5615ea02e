// In C++ an assignment, a compound assignment, a prefix increment and a
// comma expression with an lvalue on the right are lvalues; a postfix
// increment is not (as g++ -fsyntax-only says).
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not=error
volatile int v;
int x;
void f() {
  int &q = x = 2;
  (x = 1) = 2;
  ++x = 3;
  --x += 1;
  (x += 2) = 1;
  int &r = (q, x);
  int *pp = &(x = 4) + (&r - &q);
  volatile int *pv = &(v = 1);
  x++ = 2;
  // CHECK: ([[@LINE-1]],2): error 138: expression must be a modifiable lvalue
  (void)pp; (void)pv;
}
// CHECK-NOT: is not available yet
