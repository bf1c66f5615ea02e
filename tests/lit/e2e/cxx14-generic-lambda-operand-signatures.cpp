// Generic lambdas whose parameter list or result type has an operand over
// an "auto" parameter ("-> decltype(x + 1.0)", "decltype(x) y") are read
// for each call as before: the closure's signature is not read with the
// parameters' types unknown (that stopped with "operators on
// type-dependent operands is not available yet"; such closures keep the
// names of the instances' parameter types), and the program runs. An
// exception specification's operand ("noexcept(noexcept(x + y))") is left
// out of the signature's reading.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_E2E_CFLAGS=--c++14 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' | FileCheck %s
// CHECK: 1.5 7 3 9
#include <stdio.h>
int main() {
  auto half = [](auto x) -> decltype(x + 1.0) { return x + 0.5; };
  auto sum = [](auto x, auto y) noexcept(noexcept(x + y)) { return x + y; };
  auto size = [](auto x, int (*)[sizeof(x)]) { return (int)sizeof(x) - 1; };
  auto same = [](auto x, decltype(x) y) -> decltype(x) { return x * y; };
  printf("%g %d %d %d\n", half(1), sum(3, 4), size(1, nullptr), same(3, 3));
  return 0;
}
