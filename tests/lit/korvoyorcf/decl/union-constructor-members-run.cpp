// A union's constructor initializes one member: the one its list names,
// else the one with a default member initializer; it constructs no other
// member. A member of a class with a default constructor was constructed
// besides (over the value of the member named: V's i read 9), a default
// member initializer applied over the member the list names (W's a.x
// read 4), and a union without a default-constructible member was
// rejected ("no default constructor exists"). Output equals the g++
// build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: %S/../../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: diff %t.ref %t.out
// RUN: FileCheck %s < %t.out
// CHECK: 1 4 9 7 8
extern "C" int printf(const char*, ...);
struct A { int x; A() : x(9) {} A(int v) : x(v) {} };
struct NoDefault { int n; NoDefault(int v) : n(v) {} };
union U { A a; int i; U() : i(1) {} };
union V { int i = 4; A a; V() {} };
union W { A a; int i = 4; W() : a() {} };
union X { NoDefault d; int i; X() : i(7) {} X(int v) : d(v) {} };
int main() {
  U u;
  V v;
  W w;
  X x, y(8);
  printf("%d %d %d %d %d\n", u.i, v.i, w.a.x, x.i, y.d.n);
  return 0;
}
