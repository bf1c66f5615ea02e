// An implicit copy or move assignment called by its name ("B::operator=(o)"
// in a user-written assignment, "p->operator=(x)") or through a pointer to
// member is called as a routine: it gets a definition whether it is
// trivial (its operator uses copy in place) or not (a virtual function
// makes it so). Before, neither was defined and the link failed. Values
// are g++ 12's.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>
struct T { int v; T(int x) : v(x) {} ~T() {} };
struct P { int v; P(int x) : v(x) {} virtual ~P() {} virtual int f() { return v; } };
struct M { int w; M(int x) : w(x) {} M &operator=(const M &o) { w = o.w + 100; printf("M=\n"); return *this; } };
struct Q : P { M m; int q; Q(int x) : P(x), m(x), q(x) {} };
struct D : T, Q {
  int d;
  D(int x) : T(x), Q(x + 1), d(x + 2) {}
  D &operator=(const D &o) { T::operator=(o); Q::operator=(o); d = o.d; return *this; }
  D &operator=(D &&o) { T::operator=(static_cast<T &&>(o)); Q::operator=(static_cast<Q &&>(o)); d = -o.d; return *this; }
};
int main() {
  D a(1), b(10);
  a = b;
  // CHECK: M=
  // CHECK-NEXT: 10 11 111 11 12
  printf("%d %d %d %d %d\n", a.T::v, a.P::v, a.m.w, a.q, a.d);
  a = static_cast<D &&>(D(20));
  // CHECK-NEXT: M=
  // CHECK-NEXT: 20 21 121 21 -22
  printf("%d %d %d %d %d\n", a.T::v, a.P::v, a.m.w, a.q, a.d);
  T t(5);
  T *pt = &t;
  pt->operator=(T(6));
  T &(T::*pm)(const T &) = &T::operator=;
  (t.*pm)(T(7));
  P p(8);
  p.P::operator=(P(9));
  // CHECK-NEXT: 7 9
  printf("%d %d\n", t.v, p.v);
  return 0;
}
