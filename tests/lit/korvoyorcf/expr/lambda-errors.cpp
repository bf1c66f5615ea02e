// Lambda expressions that are errors: names of the enclosing function used
// without capture, "this" where there is none or captured wrongly, capture
// lists that repeat or name what cannot be captured, a non-mutable
// lambda's copy modified, return types deduced differently, lambdas where
// no value is evaluated, a lambda without a body, and init-captures that
// bind a reference to an rvalue, repeat a name or modify a copy. g++ -std=c++11 -fsyntax-only rejects the same lines
// (1884 it reports as a pedantic warning).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %S/Inputs/lambda-init-capture.cpp > %t.stop 2>&1 || true
// RUN: FileCheck --check-prefix=STOP %s < %t.stop
// STOP: (3,{{[0-9]+}}): error 463: initial value of reference to non-const must be an lvalue
// STOP: (4,{{[0-9]+}}): error 1916-D: a name cannot appear more than once in a capture-list
// STOP: (5,{{[0-9]+}}): error 138: expression must be a modifiable lvalue
// STOP-NOT: error
int global;
int f(int);
struct M {
  int base;
  int m() { return []{ return base; }(); }
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1893: the enclosing-function "this" cannot be referenced in a lambda body unless it is in the capture list
  int n() { return [&this]{ return 1; }(); }
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1887: "this" cannot be captured by reference
  int ok() { return [=]{ return base; }() + [this]{ return base; }(); }
};
void errors(int x) {
  int y = 2;
  auto a = []{ return x; };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1890: an enclosing-function local variable cannot be referenced in a lambda body unless it is in the capture list
  auto b = []{ return [&]{ return y; }(); };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2032: this enclosing-function local variable cannot be referenced in this lambda body because an enclosing lambda does not allow implicit captures
  auto c = [this]{ return 1; };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 259: "this" may only be used inside a nonstatic member function
  auto d = [&, &x]{ return x; };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1884-D: explicit capture matches default
  auto e = [=, x]{ return x; };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1884-D: explicit capture matches default
  auto g = [x, x]{ return x; };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1916-D: a name cannot appear more than once in a capture-list
  auto h = [global]{ return 1; };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1886: a variable with static storage duration cannot be captured in a lambda
  auto i = [f]{ return 1; };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1885: function "f(int)" is not a variable
  auto j = [nothere]{ return 1; };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 20: identifier "nothere" is undefined
  auto k = [x]{ x = 1; };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 138: expression must be a modifiable lvalue
  auto l = [](int v){ if (v) return 1; return 2.0; };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2706: deduced return type "double" conflicts with previously deduced type "int"
  int s = sizeof([]{ return 1; });
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1932: a lambda is not allowed in an unevaluated expression
  auto n = [](int v);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1913: expected a "{" introducing a lambda body
  auto fine = [x, &y]() mutable { x = 1; y = x; };
  auto braced = [] { return {1, 2}; };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2525: a brace-enclosed list does not provide a return type for this lambda
  // The closure is named by its call operator in messages; it cannot be
  // assigned.
  auto m = [x](int k) mutable { return x + k; };
  int *p = m;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 415: no suitable conversion function from "lambda [](int) mutable->int" to "int *" exists
  auto u = []{};
  u = u;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 1931: function "lambda []()->void::operator=(const lambda []()->void &)" (declared at line [[@LINE-2]]) cannot be referenced -- it is a deleted function
  auto pack = [x...] { return x; };
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 2075: pack expansion does not make use of any argument packs
}
