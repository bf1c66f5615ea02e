// A class marked d64_abi travels member by member in registers. The
// member list of a derived class leaves out its base class parts, and such
// a class was given that form all the same: its base's members arrived as
// 0 in the callee and in the caller of a routine returning one. A class
// with data outside its members (base parts, as a member too) now travels
// as an ordinary class; an empty base hides nothing. Values are g++ 12's
// (which ignores the attribute).
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfp=1" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>
#define D64 __attribute__((d64_abi))
struct B { int b[2]; };
struct D64 D : B { int d; };
struct F { double f; };
struct D64 DF : F { int d; };
struct D64 DD : D { short s; };
struct D64 M { D inner; int m; };   // a member with base parts
struct E {};
struct D64 ED : E { int v; };

__attribute__((noinline)) static D make(int x) { D r; r.b[0] = x + 1; r.b[1] = x + 3; r.d = x + 2; return r; }
__attribute__((noinline)) static int take(D a) { return a.b[0] * 10000 + a.b[1] * 100 + a.d; }
__attribute__((noinline)) static DF fmake(int x) { DF r; r.f = x * 1.5; r.d = x; return r; }
__attribute__((noinline)) static double ftake(DF a) { return a.f * 10 + a.d; }
__attribute__((noinline)) static DD dmake(int x) { DD r; r.b[0] = x; r.b[1] = x + 1; r.d = x + 2; r.s = x + 3; return r; }
__attribute__((noinline)) static M mmake(int x) { M r; r.inner = make(x); r.m = -x; return r; }
__attribute__((noinline)) static int etake(ED a, int k) { return a.v * k; }

int main() {
  D n = make(10);
  // CHECK: make 11 13 12
  printf("make %d %d %d\n", n.b[0], n.b[1], n.d);
  // CHECK-NEXT: take 111312
  printf("take %d\n", take(n));
  DF f = fmake(4);
  // CHECK-NEXT: fmake 6 4
  printf("fmake %g %d\n", f.f, f.d);
  // CHECK-NEXT: ftake 64
  printf("ftake %g\n", ftake(f));
  DD d = dmake(20);
  // CHECK-NEXT: dmake 20 21 22 23
  printf("dmake %d %d %d %d\n", d.b[0], d.b[1], d.d, d.s);
  M m = mmake(5);
  // CHECK-NEXT: mmake 6 8 7 -5
  printf("mmake %d %d %d %d\n", m.inner.b[0], m.inner.b[1], m.inner.d, m.m);
  ED e;
  e.v = 9;
  // CHECK-NEXT: etake 27
  printf("etake %d\n", etake(e, 3));
  return 0;
}
