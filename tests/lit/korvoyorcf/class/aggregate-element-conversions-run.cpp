// An expression element of an aggregate's initializer list initializes
// the member (or array element) of class type when it converts to that
// class: through a conversion function (a template's too), a derived
// object, or a constructor of a member class that is no aggregate. Only
// when it does not convert are the member's braces elided and the element
// goes to the member's first member. Copy- and direct-list forms, nested
// aggregates, arrays of classes, "new", "return" and member initializers.
// The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

struct P { int a; };
struct Q { int v; operator P() const { P p; p.a = v; return p; } };
struct D : P { int extra; };
// Converts to int only: P's braces are elided and a takes the value.
struct I { int v; operator int() const { return v; } };
struct T { template <class X> operator X() const { X x; x.a = 42; return x; } };
struct R { int a, b; R(int x) : a(x), b(x + 1) {} };

struct Box { P p; int n; };
struct RBox { R r; int n; };
struct Outer { Box b; int z; };
struct Arr { P ps[2]; int n; };

Box make(const Q& q) { return { q, 3 }; }
struct Holder { Box b; Holder(const Q& q) : b{ q, 4 } {} };

int main() {
  Q q = { 5 };
  D d;
  d.a = 3;
  d.extra = 4;
  I i = { 8 };
  T t;
  Box b = { q, 9 };
  Box bd{ d, 10 };
  Box bi = { i, 11 };
  Box bt = { t, 12 };
  printf("%d %d|%d %d|%d %d|%d %d\n", b.p.a, b.n, bd.p.a, bd.n, bi.p.a, bi.n, bt.p.a, bt.n);
  RBox rb = { 4, 7 };
  printf("%d %d %d\n", rb.r.a, rb.r.b, rb.n);
  Outer o = { { q, 1 }, 2 };
  Outer o2 = { q, 3, 4 };
  Outer o3 = { i, 5, 6 };
  printf("%d %d %d|%d %d %d|%d %d %d\n", o.b.p.a, o.b.n, o.z, o2.b.p.a, o2.b.n, o2.z, o3.b.p.a, o3.b.n, o3.z);
  Arr a = { q, d, 6 };
  Arr a2 = { { t, i }, 7 };
  P ps[3] = { q, d, t };
  Box bs[2] = { d, 1, i, 2 };
  printf("%d %d %d|%d %d %d|%d %d %d\n", a.ps[0].a, a.ps[1].a, a.n, a2.ps[0].a, a2.ps[1].a, a2.n, ps[0].a, ps[1].a,
         ps[2].a);
  printf("%d %d %d %d\n", bs[0].p.a, bs[0].n, bs[1].p.a, bs[1].n);
  Box* h = new Box{ q, 13 };
  printf("%d %d %d %d\n", make(q).p.a, Holder(q).b.n, h->p.a, h->n);
  delete h;
  return 0;
}
