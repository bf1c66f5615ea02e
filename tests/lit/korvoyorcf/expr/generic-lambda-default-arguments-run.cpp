// Default arguments of a generic lambda's parameters (C++14): each call
// operator made for a call's argument types reads the defaults with those
// types (a default may name decltype of an "auto" parameter), and a call
// that leaves out arguments with defaults takes them, evaluated per call;
// a class default is a temporary of the call. Captures, mutable, nested
// lambdas, a lambda in a function template, calls from templates after the
// lambda's scope closed, a conversion to a function pointer (every
// argument given), a default with a template argument list "Sum<1, 2>".
// The values are g++'s, at -O0 and -O2. An "auto"
// parameter is deduced from an argument only: a call without it matches
// no call operator, as in g++.
// C++14
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: FileCheck %s < %t/ours.out
// RUN: printf 'int f() {\n  auto g = [](auto a, auto b = 2) { return a * b; };\n  return g(1);\n}\n' > %t/deduced.cpp
// RUN: not %korvoyorcf -Xc=cp --c++14 --no_code_gen %t/deduced.cpp 2>&1 | FileCheck --check-prefix=DEDUCED %s
// DEDUCED: deduced.cpp(3,10): error: no instance of function template "operator()" matches the argument list
#include <stdio.h>
struct Label {
  const char* s;
  Label(const char* t) : s(t) { printf("Label %s\n", s); }
  Label(const Label& o) : s(o.s) { printf("Label copy %s\n", s); }
  ~Label() { printf("~Label %s\n", s); }
};
template <int A, int B> struct Sum { static const int value = A + B; };
int calls;
int next_value() { return ++calls * 10; }
template <class F> int call_one(F f) { return f(5); }
template <class F> double call_two(F f) { return f(1.5, 2); }
template <class T> T scaled(T t) {
  auto l = [](auto x, T y = T(2)) { return x * y; };
  return l(t) + l(t, T(1));
}
struct Holder {
  static int base;
  int run() {
    auto l = [this](auto x, int y = base) { return x + y + seen; };
    return l(1) + l(2, 3);
  }
  int seen = 1000;
};
int Holder::base = 40;
int main() {
  auto add = [](auto x, int y = 3) { return x + y; };
  printf("%d %d %g\n", add(1), add(1, 2), add(2.5));
  // A default evaluated at each call that uses it.
  auto counted = [](auto x, int y = next_value()) { return x + y; };
  printf("%d %d %d\n", counted(1), counted(2, 0), counted(3));
  // A class default: a temporary of the call, destroyed at its end.
  auto named = [](auto x, Label l = Label("dflt")) { printf("named %d %s\n", (int)x, l.s); return x; };
  named(7);
  named(8.5, Label("given"));
  // A default whose type is the deduced one's.
  auto same = [](auto x, decltype(x) y = decltype(x)(4)) { return x * y; };
  printf("%d %g\n", same(3), same(0.5));
  // Captures, mutable, nested.
  int k = 100;
  auto acc = [k](auto x, int y = 1) mutable { k += x * y; return k; };
  acc(2);
  printf("%d %d\n", acc(3, 10), k);
  auto outer = [](auto a, int b = 2) {
    auto inner = [](auto c, int d = 5) { return c - d; };
    return inner(a) * b + inner(a, 0);
  };
  printf("%d %g\n", outer(9), outer(1.5, 4));
  // Called from templates, the scope of the lambda closed.
  printf("%d %g\n", call_one(add), call_two([](auto x, auto y, int z = 7) { return x * y + z; }));
  // A conversion to a pointer to function takes every parameter.
  int (*fp)(int, int) = add;
  printf("%d\n", fp(4, 5));
  printf("%d %g %d\n", scaled(3), scaled(0.25), Holder().run());
  // A comma in a template's argument list does not end the default.
  auto listed = [](auto x, int y = Sum<1, 2>::value, int z = Sum<3, 4>::value) { return x * 100 + y * 10 + z; };
  printf("%d %d\n", listed(1), listed(2, 5));
  return 0;
}
// CHECK: 4 3 5.5
// CHECK-NEXT: 11 2 23
// CHECK: named 7 dflt
// CHECK-NEXT: ~Label dflt
// CHECK: 9 0.75 2046
// CHECK-NEXT: 137 257
