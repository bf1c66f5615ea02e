// "decltype((s).m)", "decltype((&s)->m)": a member access whose object is
// in parentheses is still a member access, of the member's declared type;
// it was taken for a parenthesized operand ("int &"): a variable of it was
// bound to the member (assigning it changed s.m) and a function template
// over "decltype((t + gp)->m)" matched no call.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 1 2 3 4 9
#include <stdio.h>
struct S { int m; };
S s = {1};
S *gp = &s;
template <class T> int c(T t, decltype((t + gp)->m) x) { return (t + gp)->m + x; }
int main() {
  decltype((s).m) a = s.m;
  a = 2;
  decltype((&s)->m) b = s.m;
  b = 3;
  decltype(((s).m)) r = s.m;
  r = 4;
  printf("%d %d %d %d %d\n", s.m == 4 ? 1 : 0, a, b, s.m, c(0, 5));
  return 0;
}
