// "new auto(x)" and "new auto{x}" allocate an object of the type "auto v(x)"
// deduces (arrays and functions decay, top-level qualifiers go, "const
// auto" keeps its own) and initialize it from x: a class object is copied
// by its copy constructor, from a by-value parameter too, and in a
// template. It ended in an internal error (a scalar) or was refused with
// "no suitable conversion function to auto" (a class). The output is g++'s,
// at -O0 and -O2.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
// RUN: FileCheck %s < %t/ours.out
#include <stdio.h>
static int live;
struct S {
  int v;
  S(int x) : v(x) { ++live; }
  S(const S& o) : v(o.v + 100) { ++live; }
  ~S() { --live; }
};
struct Agg {
  int a;
  short b;
};
int twice(int x) { return 2 * x; }
S* from_parameter(S s) { return new auto(s); }
template <class T>
T* make(T t) {
  return new auto(t);
}
int main() {
  auto d = new auto(5.5);
  auto c = new auto('c');
  const auto* k = new const auto(7);
  auto b = new auto{9u};
  int arr[3] = {1, 2, 3};
  auto p = new auto(arr);
  auto f = new auto(twice);
  // CHECK: 8 5.5 1 c 7 4 3 9
  printf("%d %g %d %c %d %d %d %u\n", (int)sizeof(*d), *d, (int)sizeof(*c), *c, *k, (int)sizeof(*p), (*p)[2], *b);
  // CHECK-NEXT: 42
  printf("%d\n", (*f)(21));
  S s(1);
  S* q = from_parameter(s);
  S* r = new auto(*q);
  Agg g{3, 4};
  Agg* h = new auto(g);
  Agg* h2 = new auto{g};
  S* m = make(s);
  // CHECK-NEXT: 201 301 3 4 4 201 live 4
  printf("%d %d %d %d %d %d live %d\n", q->v, r->v, h->a, h->b, h2->b, m->v, live);
  delete d;
  delete c;
  delete k;
  delete b;
  delete p;
  delete f;
  delete q;
  delete r;
  delete h;
  delete h2;
  delete m;
  // CHECK-NEXT: live 1
  printf("live %d\n", live);
  return 0;
}
