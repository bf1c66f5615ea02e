// A by-value parameter of a class passed by address (a destructor, or a
// copy constructor of its own) read in the initializer of an aggregate
// that is kept for the translator or built in a temporary is read through
// its address once (WRONG CODE: the elements were lowered twice, so the
// parameter was read through the word at its address and the program
// faulted): "new AB{b, 3}", "AB x{b, 4}", member and base initializers,
// throw, conditional arms, arrays. The new-expression forms over such a
// parameter (copy, braces, move, a constructor taking it by value, arrays,
// placement, templates) are checked with them. The output is g++'s, at
// -O0 and -O2.
// EXCEPTIONS
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: FileCheck %s < %t/ours.out
#include <stddef.h>
#include <stdio.h>
inline void* operator new(size_t, void* p) noexcept { return p; }

// Copied bitwise, but passed by address for its destructor.
struct B {
  int v;
  ~B() { printf("~B %d\n", v); }
};
struct AB {
  B a;
  int k;
};
struct C {
  B a;
  B b;
};
// A copy constructor of its own.
static int live;
struct S {
  int v;
  S(int x) : v(x) { ++live; }
  S(const S& o) : v(o.v + 100) { ++live; }
  S(S&& o) : v(o.v + 1000) { ++live; }
  ~S() { --live; }
};
struct AS {
  S s;
  int k;
};
struct T {
  S s;
  T(S a) : s(a) {}
};

struct H {
  AB m;
  H(B b) : m{b, 1} {}
};
struct D : AB {
  D(B b) : AB{b, 2} {}
};
int take(AB x) { return x.a.v + x.k; }
int thrown(B b) {
  try {
    throw AB{b, 5};
  } catch (AB& e) {
    return e.a.v + e.k;
  }
}
int chosen(B b, bool c) {
  AB x = c ? AB{b, 11} : AB{b, 12};
  return x.a.v + x.k;
}
int local(B b) {
  AB x{b, 4};
  AB y[2]{{b, 3}, {b, 6}};
  return x.a.v + x.k + y[1].a.v * 10 + y[1].k;
}
AB* made(B b) { return new AB{b, 3}; }
C* made_pair(B b) { return new C{b, b}; }
AB* made_copy(B b) { return new AB(AB{b, 13}); }
AB* made_array(B b) { return new AB[2]{{b, 3}, {b, 4}}; }
AS* made_s(S s) { return new AS{s, 7}; }
S* copied(S s) { return new S(s); }
S* braced(S s) { return new S{s}; }
S* moved(S s) { return new S(static_cast<S&&>(s)); }
T* by_value(S s) { return new T(s); }
T* by_value_braced(S s) { return new T{s}; }
S* pair(S s) { return new S[2]{s, s}; }
S* placed(S s, void* at) { return new (at) S(s); }
template <class U>
U* make(U u) {
  return new U(u);
}

int main() {
  B b{7};
  // CHECK: member 7 1
  { H h(b); printf("member %d %d\n", h.m.a.v, h.m.k); }
  // CHECK: base 7 2
  { D d(b); printf("base %d %d\n", d.a.v, d.k); }
  // CHECK: thrown 12
  printf("thrown %d\n", thrown(b));
  // CHECK: chosen 18 19
  printf("chosen %d %d\n", chosen(b, true), chosen(b, false));
  // CHECK: local 87
  printf("local %d\n", local(b));
  // CHECK: argument 15
  printf("argument %d\n", take(AB{b, 8}));
  // CHECK: new 7 3
  { AB* p = made(b); printf("new %d %d\n", p->a.v, p->k); delete p; }
  // CHECK: new pair 7 7
  { C* p = made_pair(b); printf("new pair %d %d\n", p->a.v, p->b.v); delete p; }
  // CHECK: new copy 7 13
  { AB* p = made_copy(b); printf("new copy %d %d\n", p->a.v, p->k); delete p; }
  // CHECK: new array 7 4
  { AB* p = made_array(b); printf("new array %d %d\n", p[1].a.v, p[1].k); delete[] p; }
  S s(1);
  // CHECK: S 201 7
  { AS* p = made_s(s); printf("S %d %d\n", p->s.v, p->k); delete p; }
  // CHECK: S 201 201 1101 301 301 201 201
  S* p1 = copied(s);
  S* p2 = braced(s);
  S* p3 = moved(s);
  T* p4 = by_value(s);
  T* p5 = by_value_braced(s);
  S* p6 = pair(s);
  printf("S %d %d %d %d %d %d %d\n", p1->v, p2->v, p3->v, p4->s.v, p5->s.v, p6[0].v, p6[1].v);
  delete p1;
  delete p2;
  delete p3;
  delete p4;
  delete p5;
  delete[] p6;
  static double storage[2];
  S* p7 = placed(s, storage);
  S* p8 = make(s);
  // CHECK: S 201 201 live 3
  printf("S %d %d live %d\n", p7->v, p8->v, live);
  p7->~S();
  delete p8;
  return 0;
}
