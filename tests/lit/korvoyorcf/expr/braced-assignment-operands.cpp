// Braced lists as right operands of assignments and as subscripts, and
// nested braces around a scalar's value: a
// scalar takes "{}" or "{v}" (narrowing refused), a class's operator= or
// operator[] takes the list as its argument; anything else is an error.
// g++ -std=c++11 -fsyntax-only rejects the same lines (it only warns for
// the narrowing). (Run-time uses: corpus cxx_braced_assignment_operands.cpp.)
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
struct S { int a; S() {} };
void f(int i, double d, S s, int* a) {
  i = {1, 2};
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 147: too many initializer values
  i = {{1}};
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2503: only one level of braces is allowed on an initializer for an object of type "int"
  i = {d};
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2520-D: invalid narrowing conversion from "double" to "int"
  i += {1};
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2497: a brace-enclosed list is not allowed here
  i = a[{1}];
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2497: a brace-enclosed list is not allowed here
  s = {1, 2, 3};
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 373: class "S" has no suitable assignment operator
  i = {};
  i = {2};
  d = {2};
  s = {};
}
// A scalar's braced value has one level of braces in casts and new
// (g++ -pedantic-errors rejects these too; it accepts "new int({3})",
// which the parenthesized form refuses here).
int* nested(int i) {
  int a = int{{1}};
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2503: only one level of braces is allowed on an initializer for an object of type "int"
  int* b = new int{{2}};
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2503: only one level of braces is allowed on an initializer for an object of type "int"
  int* c = new int({3});
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2524: a parenthesized initializer for a non-class entity must be an expression, not a brace-enclosed list
  int d = int({4}) + long({5}, 6);
  // CHECK: ([[@LINE-1]],14): error 2524: a parenthesized initializer for a non-class entity must be an expression, not a brace-enclosed list
  // CHECK: ([[@LINE-2]],26): error 2524: a parenthesized initializer for a non-class entity must be an expression, not a brace-enclosed list
  // CHECK: ([[@LINE-3]],31): error 2377: expected only one operand expression for this cast
  return new int{i};
}
