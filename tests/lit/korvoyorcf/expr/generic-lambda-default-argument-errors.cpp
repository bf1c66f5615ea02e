// The defaults of a generic lambda's parameters (C++14) that name none of
// its parameters are read for their messages where the lambda stands, as
// g++ reports them, also when no call ever makes a call operator; one that
// was reported is not reported again by the call operators the calls make.
// Their conversion to the parameter's type is left to those call operators
// (g++ does not check it either before a call). Every error line is one
// g++ gives too.
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
int twice(int v) { return v * 2; }
struct S {};
int main() {
  // CHECK: argument-errors.cpp([[@LINE+1]],41): error 20: identifier "nope1" is undefined
  auto never_called = [](auto x, int y = nope1) { return x + y; };
  // CHECK: argument-errors.cpp([[@LINE+1]],35): error 20: identifier "nope2" is undefined
  auto called = [](auto x, int y = nope2) { return x + y; };
  called(1), called(2.0), called(1, 2);
  // CHECK: argument-errors.cpp([[@LINE+1]],38): error 29: expected an expression
  auto syntax = [](auto x, int y = 1 +) { return x; };
  // CHECK: argument-errors.cpp([[@LINE+1]],40): error 18: expected a ")"
  auto left_over = [](auto x, int y = 1 2) { return x; };
  // CHECK: argument-errors.cpp([[@LINE+1]],36): error 20: identifier "nope3" is undefined
  auto braced = [](auto x, int y = {nope3}) { return x; };
  // CHECK: argument-errors.cpp([[@LINE+1]],38): error 1624: too few arguments in function call to "twice"
  auto call = [](auto x, int y = twice()) { return x; };
  // CHECK: argument-errors.cpp([[@LINE+1]],37): error 20: identifier "nope4" is undefined
  auto deduced = [](auto x, auto y = nope4) { return x; };
  int local = 1;
  // CHECK: argument-errors.cpp([[@LINE+1]],42): error 396: reference to local variable of enclosing function is not allowed
  auto local_default = [](auto x, int y = local) { return x; };
  // Not checked before a call: a conversion, and a default over the
  // parameters.
  auto conversion = [](auto x, int y = S()) { return x; };
  auto over_parameters = [](auto x, decltype(x) y = decltype(x)()) { return x; };
  return 0;
}
