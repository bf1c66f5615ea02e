// A lambda without captures whose result is a reference, called through
// its conversion to a function pointer: the static invoker returns the
// reference the call operator returns (it returned the referred value as
// an address, and the program crashed), for plain and generic lambdas,
// lvalue, const and rvalue references, a written "auto&" result and a
// class member.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_E2E_CFLAGS=--c++14 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' | FileCheck %s
// CHECK: 8 1 1 1 13 14 7
#include <stdio.h>
int g = 5;
struct P { int a, b; };
P pair = {6, 7};
int main() {
  int& (*plain)(int) = [](int x) -> int& { g += x; return g; };
  plain(1) += 2;
  const int& (*cref)() = []() -> const int& { return g; };
  int& (*generic)(int) = [](auto x) -> auto& { g += x; return g; };
  int&& (*rref)() = []() -> int&& { return static_cast<int&&>(g); };
  int& (*member)(P&) = [](P& p) -> int& { return p.b; };
  int&& bound = rref();
  printf("%d %d %d %d ", g, &cref() == &g, &generic(0) == &g, &bound == &g);
  generic(5);
  int moved = rref();
  printf("%d %d %d\n", g, moved + 1, member(pair));
  return 0;
}
