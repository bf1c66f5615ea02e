// Closures capturing class objects by copy: the captured copies are made in
// capture order, each destroyed if a later copy throws, and the closure is
// destroyed at the end of its full expression or its scope (also when
// bound to a reference). Captures of classes with destructors but no copy
// constructor of their own, and plain aggregates of such members, are
// built as temporaries too, and as thrown and new objects (they stopped
// the compile). Values are g++ 12's.
// EXCEPTIONS
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>

static int budget;

// Copies throw once the budget is spent.
struct A {
  int v;
  A(int x) : v(x) {}
  A(const A &o) : v(o.v) {
    if (--budget < 0) {
      printf("throw copying %d\n", v);
      throw v;
    }
    printf("copy %d\n", v);
  }
  ~A() { printf("~A %d\n", v); }
};

// Copied bitwise, destroyed by its own destructor.
struct B {
  int v;
  ~B() { printf("~B %d\n", v); }
};

struct P {
  int x;
  B b;
  ~P() { printf("~P %d\n", x); }
};

template <class F> int apply_v(F f, int a) { return f(a); }
template <class F> int apply_r(const F &f, int a) { return f(a); }
static int take(P p) { return p.x + p.b.v; }
static int deflt(int a, int k = P{4, {5}}.x) { return a + k; }

static int val(int v) { return v; }

struct S {
  P p;
  P q = P{val(5), {val(6)}};
  S(int x) : p(P{x, {x + 1}}) { printf("S %d %d\n", p.x, q.x); }
};

// Aggregates of plain members built where an object is made from them.
static void aggregates(int x) {
  try {
    throw P{x, {x + 1}};
  } catch (const P &p) {
    printf("caught %d\n", p.x);
  }
  P *n = new P{x + 2, {x}};
  printf("new %d\n", n->b.v);
  delete n;
  static const P &r = P{x + 4, {x}};
  printf("static %d\n", r.x);
  { S s(x); }
  printf("comma %d\n", (val(1), P{x, {x}}).x);
}

struct M {
  B b{7};
  int r = [](B x) { return x.v * 3; }(b);
};

static void captures(int limit) {
  printf("-- limit %d\n", limit);
  budget = limit;
  A a{1}, c{3};
  B d{4};
  try {
    auto l = [a, d, c](int k) { return a.v + c.v * 100 + d.v * k; };
    printf("l %d\n", l(2));
    auto &&m = [c, d](int k) { return c.v - d.v + k; };
    printf("m %d\n", m(5));
  } catch (int e) {
    printf("caught %d\n", e);
  }
}

int main() {
  // CHECK-LABEL: -- limit 0
  // CHECK-NEXT: throw copying 1
  // CHECK-NEXT: caught 1
  // CHECK-NEXT: ~B 4
  // CHECK-NEXT: ~A 3
  // CHECK-NEXT: ~A 1
  // CHECK-NEXT: -- limit 1
  // CHECK-NEXT: copy 1
  // CHECK-NEXT: throw copying 3
  // CHECK-NEXT: ~B 4
  // CHECK-NEXT: ~A 1
  // CHECK-NEXT: caught 3
  // CHECK-NEXT: ~B 4
  // CHECK-NEXT: ~A 3
  // CHECK-NEXT: ~A 1
  // CHECK-NEXT: -- limit 2
  // CHECK-NEXT: copy 1
  // CHECK-NEXT: copy 3
  // CHECK-NEXT: l 309
  // CHECK-NEXT: throw copying 3
  // CHECK-NEXT: ~A 3
  // CHECK-NEXT: ~B 4
  // CHECK-NEXT: ~A 1
  // CHECK-NEXT: caught 3
  // CHECK-NEXT: ~B 4
  // CHECK-NEXT: ~A 3
  // CHECK-NEXT: ~A 1
  // CHECK-NEXT: -- limit 3
  // CHECK-NEXT: copy 1
  // CHECK-NEXT: copy 3
  // CHECK-NEXT: l 309
  // CHECK-NEXT: copy 3
  // CHECK-NEXT: m 4
  // CHECK-NEXT: ~B 4
  // CHECK-NEXT: ~A 3
  // CHECK-NEXT: ~A 3
  // CHECK-NEXT: ~B 4
  // CHECK-NEXT: ~A 1
  // CHECK-NEXT: ~B 4
  // CHECK-NEXT: ~A 3
  // CHECK-NEXT: ~A 1
  for (int i = 0; i <= 3; ++i) captures(i);

  // The temporaries of an expression die after its call of printf.
  // CHECK-NEXT: ~B 1
  // CHECK-NEXT: cond yes
  // CHECK-NEXT: ~B 1
  // CHECK-NEXT: ~B 1
  // CHECK-NEXT: ~B 1
  // CHECK-NEXT: ~B 1
  // CHECK-NEXT: n 3
  // CHECK-NEXT: 7
  // CHECK-NEXT: ~B 1
  // CHECK-NEXT: 3
  // CHECK-NEXT: ~B 1
  // CHECK-NEXT: take 19
  // CHECK-NEXT: ~P 9
  // CHECK-NEXT: ~B 10
  // CHECK-NEXT: deflt 5
  // CHECK-NEXT: ~P 4
  // CHECK-NEXT: ~B 5
  // CHECK-NEXT: ~B 7
  // CHECK-NEXT: m 21
  // CHECK-NEXT: arr 5
  // CHECK-NEXT: q 9
  // CHECK-NEXT: ~P 9
  // CHECK-NEXT: ~B 1
  // CHECK-NEXT: kept 10
  // CHECK-NEXT: caught 3
  // CHECK-NEXT: ~P 3
  // CHECK-NEXT: ~B 4
  // CHECK-NEXT: new 3
  // CHECK-NEXT: ~P 5
  // CHECK-NEXT: ~B 3
  // CHECK-NEXT: static 7
  // CHECK-NEXT: S 3 5
  // CHECK-NEXT: ~P 5
  // CHECK-NEXT: ~B 6
  // CHECK-NEXT: ~P 3
  // CHECK-NEXT: ~B 4
  // CHECK-NEXT: comma 3
  // CHECK-NEXT: ~P 3
  // CHECK-NEXT: ~B 3
  // CHECK-NEXT: ~P 10
  // CHECK-NEXT: ~B 9
  // CHECK-NEXT: ~B 1
  // CHECK-NEXT: ~B 1
  // CHECK-NEXT: ~B 1
  // CHECK-NEXT: ~B 7
  // CHECK-NEXT: ~B 1
  // CHECK-NEXT: ~P 7
  // CHECK-NEXT: ~B 3
  B o{1};
  int k = 2;
  if ([o, k](int a) { return o.v + a + k; }(3) > 5) printf("cond yes\n");
  int n = 0;
  while ([o](int a) { return a < o.v + 2; }(n)) ++n;
  printf("n %d\n", n);
  printf("%d\n", apply_v([o, k](int a) { return o.v * a + k; }, 5));
  printf("%d\n", apply_r([o, k](int a) { return o.v * a - k; }, 5));
  int x = 9;
  printf("take %d\n", take(P{x, {x + 1}}));
  printf("deflt %d\n", deflt(1));
  M m;
  printf("m %d\n", m.r);
  auto l = [o](int a) { return o.v + a; };
  decltype(l) arr[2] = {l, l};
  printf("arr %d\n", arr[1](4));
  printf("q %d\n", (k > 1 ? P{x, {1}} : P{x + 1, {2}}).x);
  const P &kept = P{x + 1, {x}};
  printf("kept %d\n", kept.x);
  aggregates(3);
  return 0;
}

