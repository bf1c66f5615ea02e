// Several using-declarations of one name make one overload set: each call
// reaches the function that matches its arguments, at namespace and at
// block scope, in either order of the declarations.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

namespace A {
int get(double) { return 1; }
int put(int) { return 10; }
}  // namespace A
namespace B {
int get(int) { return 2; }
int put(double) { return 20; }
}  // namespace B

using A::get;
using B::get;

int block_scope() {
  using B::put;
  using A::put;
  return put(1) + put(1.0);
}

int main() {
  printf("%d %d %d\n", get(1), get(1.0), block_scope());
  return 0;
}
