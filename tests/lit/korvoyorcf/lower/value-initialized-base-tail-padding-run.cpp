// WRONG CODE before: a base subobject value-initialized in a mem-initializer
// (": A()", ": A{}", with an implicit constructor to run after the zeros
// or none) was zero-filled over the whole size of its class: a virtual
// base that the layout put in the base's tail padding, built before it,
// read 0 afterwards, and so did a base placed after one with virtual bases
// of its own (the fill went over where its virtual base would be in a
// whole object). The zeros now stop where the base's own bytes end. The
// values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-O2 %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: diff %t/gxx.out %t/ours2.out
#include <stdio.h>

struct VB { char v; VB() : v(1) {} };
struct A0 {};
struct M { int m; M() : m(8) {} };
// No POD (a base): VB goes at offset 25, in A's padding.
struct A : A0 { int a[5]; char c; };
struct A2 : A0 { M mm; int a[4]; char c; };
struct Q : A, virtual VB { Q() : A() {} };
struct Q2 : A2, virtual VB { Q2() : A2() {} };
struct Q3 : A, virtual VB { Q3() : A{} {} };
struct Q4 : virtual VB, A2 { Q4() : VB(), A2{} {} };
// E is the primary base (at 0, its virtual base V elsewhere), W after it.
struct V { int v; V() : v(7) {} };
struct E : virtual V { int e; };
struct W { int w; W() : w(9) {} };
struct C : virtual V, W, E { int c; C() : V(), W(), E() { c = 1; } };

int main() {
  Q q;
  Q2 q2;
  Q3 q3;
  Q4 q4;
  printf("%d %d\n", (int)sizeof(Q), (int)((char*)static_cast<VB*>(&q) - (char*)&q));
  printf("%d %d %d\n", q.v, q.c, q.a[4]);
  printf("%d %d %d\n", q2.v, q2.c, q2.mm.m);
  printf("%d %d\n", q3.v, q3.c);
  printf("%d %d %d\n", q4.v, q4.c, q4.mm.m);
  C c;
  printf("%d %d %d %d %d\n", (int)sizeof(C), c.v, c.w, c.e, c.c);
  return 0;
}
