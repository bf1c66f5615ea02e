// A local class object that is only copied whole (the copy a returned
// local makes, a local copy of a parameter) may be broken into one
// variable per member when optimising. The member list of a derived class
// leaves out its base class parts, and such a class was broken all the
// same: the copies dropped the base's members (the returned object's base
// member read 0). Values are g++ 12's.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>
struct B { int b; B(int x) : b(x) {} ~B() {} };
struct D : B { int d; D(int x) : B(x + 1), d(x + 2) {} };
struct CB { char c; };
struct CD : CB { char e; short s; };
struct E {};
struct ED : E { int v; };   // the empty base shares its place with v

static D named(int x) { D r(x); return r; }
static D pass(D a) { D t = a; return t; }
static CD twice(CD a) { CD t = a; CD u = t; return u; }
static ED keep(ED a) { ED t = a; return t; }

int main() {
  D n = named(10);
  // CHECK: named 11 12
  printf("named %d %d\n", n.b, n.d);
  D p = pass(D(20));
  // CHECK-NEXT: pass 21 22
  printf("pass %d %d\n", p.b, p.d);
  CD c;
  c.c = 'x'; c.e = 'y'; c.s = 300;
  CD t = twice(c);
  // CHECK-NEXT: twice x y 300
  printf("twice %c %c %d\n", t.c, t.e, t.s);
  ED e;
  e.v = 7;
  // CHECK-NEXT: keep 7
  printf("keep %d\n", keep(e).v);
  return 0;
}
