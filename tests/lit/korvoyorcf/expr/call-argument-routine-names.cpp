// Messages about a call's arguments name the routine as it is written:
// "operator new", not the identifier "operatornew".
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1
// RUN: FileCheck %s --implicit-check-not=error < %t
struct S {};
void f(int);
void g(S* p) {
  f(1, 2);
  // CHECK: ([[@LINE-1]],7): error 1623: too many arguments in function call to "f"
  new (p) S;
  // CHECK: ([[@LINE-1]],7): error 1623: too many arguments in function call to "operator new"
}
