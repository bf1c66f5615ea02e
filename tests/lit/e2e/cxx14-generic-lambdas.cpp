// Generic lambdas: "auto" parameters (by value, by reference, const
// reference, forwarding reference, pointer, beside ordinary ones) given
// their types by each call, one call operator per list of types; captures
// by copy and by reference, capture defaults (also "this" in a member
// function), mutable state shared by the instances, a generic lambda in
// another's body, one at namespace scope, and names declared after the
// lambda (in its block or the call's) not seen by its body. The same lines
// as the cross g++ -std=c++14 program prints (at -O0 and -O2).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: sh -c 'KORVO_E2E_CFLAGS=--c++14 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14 -O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' | FileCheck %s
#include <stdio.h>

int x = 100;
struct Point { int a, b; };

auto at_namespace = [](auto v) { return v + 1; };


struct Holder {
  int base = 3;
  int run() {
    auto add = [=](auto v) { return v + base; };
    auto add_ref = [&](auto v) { base += v; return base; };
    return add(1) + add_ref(2) * 10;
  }
};

int main() {
  auto id = [](auto v) { return v; };
  printf("%d %.2f %c\n", id(3), id(2.5), id('z'));
  auto sum = [](auto a, auto b) { return a + b; };
  printf("%d %.2f %ld\n", sum(1, 2), sum(1.5, 2), sum(3L, 4));
  int k = 10;
  auto by_copy = [k](auto v) { return v * k; };
  auto by_ref = [&k](auto v) { k += v; return k; };
  printf("%d %.1f\n", by_copy(2), by_copy(0.5));
  by_ref(5);
  by_ref(1.0);
  printf("k %d\n", k);
  int m = 4;
  auto deflt = [=](auto v) { return v + m + x; };
  auto deflt_ref = [&](auto v) { m = v; };
  printf("%d\n", deflt(1));
  deflt_ref(9);
  printf("m %d\n", m);
  auto refs = [](auto &r, const auto &c) { r = r + c; };
  double d = 1.25;
  refs(d, 2);
  int i = 3;
  refs(i, 4);
  printf("%.2f %d\n", d, i);
  auto fwd = [](auto &&v) { return sizeof(v); };
  printf("%u %u\n", (unsigned)fwd(i), (unsigned)fwd(Point{1, 2}));
  auto ptr = [](auto *p) { return *p + 1; };
  printf("%d %.2f\n", ptr(&i), ptr(&d));
  auto member = [](auto p) { return p.a * 10 + p.b; };
  printf("%d\n", member(Point{4, 5}));
  auto mixed = [](int n, auto v) { return n + v; };
  printf("%.2f\n", mixed(1, 0.5));
  printf("%d %d\n", at_namespace(1), (int)(at_namespace(1.5) * 2));
  auto nested = [](auto a) { auto inner = [a](auto b) { return a * b; }; return inner(4); };
  printf("%d\n", nested(3));
  int c = 0;
  auto counter = [c](auto step) mutable { c += step; return c; };
  int c1 = counter(2);
  int c2 = counter(3.0);
  printf("%d %d %d\n", c1, c2, c);
  Holder h;
  printf("%d\n", h.run());
  auto arr = [](auto v) { return v[1]; };
  int a3[3] = {7, 8, 9};
  printf("%d %c\n", arr(a3), arr("xyz"));
  auto later = [](auto v) { return v + x; };
  {
    int x = -1000;
    printf("%d %d\n", later(1), x);
  }
  auto late = [](auto v) { return v + x; };
  int x = 5;
  printf("%d %d\n", late(1), x);
  auto ret_ref = [](auto &v) -> auto & { return v; };
  ret_ref(i) = 42;
  printf("%d\n", i);
  return 0;
}
// CHECK: 3 2.50 z
// CHECK-NEXT: 3 3.50 7
// CHECK-NEXT: 20 5.0
// CHECK-NEXT: k 16
// CHECK-NEXT: 105
// CHECK-NEXT: m 9
// CHECK-NEXT: 3.25 7
// CHECK-NEXT: 4 8
// CHECK-NEXT: 8 4.25
// CHECK-NEXT: 45
// CHECK-NEXT: 1.50
// CHECK-NEXT: 2 5
// CHECK-NEXT: 12
// CHECK-NEXT: 2 5 0
// CHECK-NEXT: 54
// CHECK-NEXT: 8 y
// CHECK-NEXT: 101 -1000
// CHECK-NEXT: 101 5
// CHECK-NEXT: 42
