// Default arguments of a lambda's parameters, as g++ takes them in C++11
// (refused with 348 "default argument is not allowed"): a capturing
// lambda, class temporaries made and destroyed per call that uses the
// default, a default evaluated at each call, a default that is itself a
// lambda, a lambda in a function template over its parameter, a mutable
// lambda, a default that throws, the conversion to a function pointer
// (which calls with every argument). The values are g++'s, at -O0 and -O2.
// A generic lambda's defaults: generic-lambda-default-arguments-run.cpp.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: diff %t/gxx.out %t/ours2.out
// EXCEPTIONS
#include <stdio.h>
struct T {
  int v;
  T(int v) : v(v) { printf("T%d ", v); }
  T(const T& o) : v(o.v) { printf("Tc%d ", v); }
  ~T() { printf("~T%d ", v); }
};
int next_id() {
  static int n = 0;
  return ++n;
}
template <class X> int scaled(X x) {
  auto f = [](X a, X k = X(3), int (*g)(int) = [](int z) { return z * 2; }) { return g((int)(a * k)); };
  return f(x) + f(x, X(1)) + f(x, 2, [](int z) { return -z; });
}
int main() {
  int base = 100;
  auto add = [base](int a, int b = 10) { return base + a + b; };
  printf("%d %d\n", add(1), add(1, 2));
  auto obj = [](const T& t = T(7), int k = next_id()) { return t.v * 10 + k; };
  printf("%d\n", obj());
  printf("%d\n", obj(T(5)));
  printf("%d\n", obj(T(4), 0));
  int (*fp)(int, int) = [](int a, int b = 5) { return a - b; };
  printf("%d\n", fp(9, 1));
  printf("%d %d\n", scaled(4), scaled(1.5));
  int count = 0;
  auto bump = [&count](int by = 1) mutable { count += by; return count; };
  bump();
  bump(5);
  printf("%d\n", bump());
  auto thrower = [](int k = (throw T(9), 0)) { return k; };
  try {
    thrower();
  } catch (const T& e) {
    printf("caught %d\n", e.v);
  }
  printf("%d\n", thrower(3));
  return 0;
}
