// A generic lambda's body (C++14) is checked where the lambda stands for
// what depends on none of its parameters, as g++ checks a template's
// definition, also when no call ever makes a call operator; a message given
// there (or by one call operator) is not given again by the call operators
// the calls make. Before, the body was read only by the call operators:
// a lambda never called gave nothing, and each call operator gave the
// messages again. What depends on the parameters is left to the calls, and
// a valid body gives no message at all. Every error line is one g++ gives
// too (a statement left unended before the body's "}" as two).
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error --implicit-check-not=warning
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 -DVALID -s %t.o %s 2>&1 | count 0
// RUN: powerpc-linux-gnu-g++ -std=c++14 -fsyntax-only -pedantic-errors -DVALID %s
void takes_int(int);
struct Sized { int size() const { return 1; } void push(int) {} };
template <class T> struct Box { T value; T get() const { return value; } };
// Invalid for int: its body is made only when a use that runs asks.
template <class T> struct NotForInt { void m() { T::nothing(); } };
static void declared_only();
int valid(Sized s) {
  int total = 0;
  const int captured = 2;
  // Statements over the parameters, locals declared from them, classes,
  // static variables, nested lambdas and unevaluated operands over the
  // parameters are the calls' to check.
  auto over_parameter = [](auto x) { int n = 0; auto y = x; y.push(n); return y.size() + n; };
  auto declared_result = [](auto x) -> int { int k = 3; for (int i = 0; i < k; ++i) {} return x.size(); };
  auto branches = [](auto x) { if (x.size()) return 1; return 2; };
  auto local_class = [](auto x) { struct L { int m; }; L l{1}; return l.m + x.size(); };
  auto static_local = [](auto x) { static int calls = 0; ++calls; return x.size() + calls; };
  auto typedef_local = [](auto x) { typedef int I; I i = 0; using J = decltype(x); J j = x; return i + j.size(); };
  auto array = [](auto x) { int a[2] = {1, 2}; return a[0] + x.size(); };
  auto blocks = [](auto x) { if (true) { int q = 1; (void)q; } else { } switch (1) { case 1: break; default: break; }
                             while (false) {} for (;;) break; return x.size(); };
  auto by_reference = [&](auto x) { total += 1; total += x.size(); };
  auto by_copy = [=](auto x) { return x.size() + captured; };
  auto unevaluated = [](auto x) { (void)sizeof(x); return 0; };
  auto nested = [](auto x) { auto in = [](auto y) { Box<int> b{1}; return y.size() + b.get(); }; return in(x); };
  auto template_use = [](auto x) { Box<int> b{2}; takes_int(b.get()); return x.size(); };
  // Never called: what its body uses is not asked for (no member made, no
  // definition wanted).
  auto never_called = [](auto x) { NotForInt<int> n; n.m(); declared_only(); return x.size(); };
  (void)never_called;
  (void)over_parameter; (void)declared_result; (void)branches; (void)local_class; (void)static_local;
  (void)typedef_local; (void)array; (void)blocks; (void)by_reference; (void)by_copy; (void)nested;
  by_reference(s);
  return by_copy(s) + unevaluated(s) + nested(s) + template_use(s) + over_parameter(s) + array(s) + blocks(s);
}
#ifndef VALID
int errors() {
  // CHECK: body-errors.cpp([[@LINE+1]],35): error 20: identifier "undeclared_name" is undefined
  auto never_called = [](auto x) { undeclared_name(); return x; };
  // CHECK: body-errors.cpp([[@LINE+1]],51): error 1623: too many arguments in function call to "takes_int"
  auto wrong_arguments = [](auto x) { takes_int(1, 2); return x; };
  // CHECK: body-errors.cpp([[@LINE+1]],50): error 65: expected a ";"
  auto missing_semicolon = [](auto x) { int j = 1 return x + j; };
  // CHECK: body-errors.cpp([[@LINE+2]],51): error 29: expected an expression
  // CHECK: body-errors.cpp([[@LINE+1]],51): error 65: expected a ";"
  auto unended = [](auto x) { takes_int(1); return };
  // CHECK: body-errors.cpp([[@LINE+1]],46): error 20: identifier "undeclared_inner" is undefined
  auto inner_block = [](auto x) { if (true) { undeclared_inner(); } return x; };
  // CHECK: body-errors.cpp([[@LINE+1]],29): error 20: identifier "undeclared_called" is undefined
  auto called = [](auto x) { undeclared_called(); return x; };
  called(1), called(2.0), called('c');
  // CHECK: body-errors.cpp([[@LINE+1]],51): error 20: identifier "undeclared_nested" is undefined
  auto outer = [](auto x) { auto in = [](auto y) { undeclared_nested(); return y; }; return in(x); };
  return outer(1) + outer(2.0);
}
#endif
