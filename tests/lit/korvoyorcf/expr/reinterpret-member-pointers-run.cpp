// reinterpret_cast converts a pointer to member to one of another class or
// member type of the same kind (data member to data member, member function
// to member function), and back to its own value: it was refused as an
// invalid type conversion (172). Constants at namespace scope and in a
// function, and values that are not constants. The values are g++'s; a
// cast between the kinds, or one that drops const, stays an error.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 -I%S/../../../e2e/include --no_code_gen -DERRORS %s 2>&1 | FileCheck %s
#include <stdio.h>
struct A {
  int x, y;
  int f() { return x; }
  int g() { return y * 10; }
};
struct B {
  int u, v;
};
struct C {
  const int k;
};
#ifdef ERRORS
// CHECK: error: invalid type conversion
int (A::*to_function)() = reinterpret_cast<int (A::*)()>(&A::x);
// CHECK: error: reinterpret_cast cannot cast away const or other type qualifiers
int C::*unqualified = reinterpret_cast<int C::*>(&C::k);
#endif
int B::*second = reinterpret_cast<int B::*>(&A::y);
long B::*as_long = reinterpret_cast<long B::*>(&A::y);
int pick(int A::*p, const A &a) { return a.*p; }
int main() {
  A a = {5, 6};
  B b = {3, 4};
  int A::*pa = &A::y;
  int B::*pb = reinterpret_cast<int B::*>(pa);
  int A::*back = reinterpret_cast<int A::*>(pb);
  printf("%d %d %d %d\n", b.*pb, a.*back, b.*second, pick(reinterpret_cast<int A::*>(second), a));
  int (B::*fb)() = reinterpret_cast<int (B::*)()>(&A::g);
  int (A::*fa)() = reinterpret_cast<int (A::*)()>(fb);
  printf("%d %d\n", (a.*fa)(), (int)(reinterpret_cast<int A::*>(as_long) == &A::y));
  return 0;
}
