// An explicit constructor template is no converting constructor: copy-
// initialization of a parameter, a return value, a declaration and a
// copy-list-initialized member from an int finds no constructor (g++
// refuses each); direct-initialization is accepted.
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error
struct A {
  int v;
  template <class T> explicit A(T) : v(100) {}
};
struct H { A a; };
void take(A);
A ret() { return 5; }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 417: no suitable constructor exists to convert from "int" to "A"
void g() {
  A a = 3;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 417: no suitable constructor exists to convert from "int" to "A"
  take(4);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 417: no suitable constructor exists to convert from "int" to "A"
  H h = { 6 };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 417: no suitable constructor exists to convert from "int" to "A"
  A ok(3);
  A ok2{ 3 };
  H hd{ A(1) };
}
