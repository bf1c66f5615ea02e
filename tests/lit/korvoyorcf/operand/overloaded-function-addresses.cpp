// An overloaded function's name converted to a type no member of the set
// has, or left without a type to choose by. g++ -std=c++11 -fsyntax-only
// rejects the same lines.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
struct S { int f(int); int f(double); };
int h(int);
int h(double);
void t() {
  int (S::*pl)(long) = &S::f;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 387: no instance of overloaded function "f" matches the required type
  int (*hl)(long) = h;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 387: no instance of overloaded function "h" matches the required type
  long (*hr)(int) = &h;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 387: no instance of overloaded function "h" matches the required type
  int (*ok)(int) = h;
  auto bad = h;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 300: cannot determine which instance of overloaded function "h" is intended
}
