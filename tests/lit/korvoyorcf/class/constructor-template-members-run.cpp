// A class whose converting constructor is a template is no aggregate: a
// braced list initializes it through the template ("F g = {7}" calls
// F(int), it does not set the member), and as the member or element of an
// aggregate it takes one expression, with the braces around it elided or
// not (elided in copy-list-initialization only: direct-list elision waits
// for GNU 4.8), in both list forms (nested aggregates,
// arrays of such members, std::function members and std::array elements
// from lambdas). An explicit constructor template is not used for a
// member's copy-initialization. The output is g++'s.
// CXX_LIBRARY
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o0.out
// RUN: diff %t/ref.out %t/o0.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o2.out
// RUN: diff %t/ref.out %t/o2.out
// RUN: FileCheck %s < %t/o0.out
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen -DEXPLICIT %s 2>&1 | FileCheck --check-prefix=EXPLICIT %s
// CHECK: g 8 a 6 b 3
// CHECK: fn 4 10 12 2
#ifndef EXPLICIT
#include <array>
#include <functional>
#include <stdio.h>
#endif

struct F {
  int v;
  template <typename T> F(T t) : v(t + 1) {}
};
struct A { F f; };
struct B { int n; F f; int m; };
struct N { B b; F fs[2]; };
struct P { A a[2]; int tail; };

struct X {
  int v;
  template <typename T> explicit X(T t) : v(t) {}
};
struct HX { X x; };

#ifdef EXPLICIT
// EXPLICIT: error 417: {{.*}}"int" to "X"
HX hx1 = { 5 };
// EXPLICIT: error 417: {{.*}}"int" to "X"
HX hx2{ 5 };
// EXPLICIT: error 417: {{.*}}"int" to "X"
X xs[1] = { 5 };
#else
struct Rules { std::function<int(int)> f[2]; int n; };
struct Holder { std::function<int(int)> f; };

F g = { 7 };
A a = { 5 };
A a2{ 2 };
B b{ 1, 2, 3 };

int main() {
  printf("g %d a %d b %d\n", g.v, a.f.v, b.f.v);
  printf("a2 %d\n", a2.f.v);
  // Braces elided and given, in both list forms.
  N n1 = { 1, 2, 3, 4, 5 };
  N n2{ { 10, 20, 30 }, { 40, 50 } };
  N n3 = { 6, 7, 8, { 9, 11 } };
  printf("n1 %d %d %d %d %d\n", n1.b.n, n1.b.f.v, n1.b.m, n1.fs[0].v, n1.fs[1].v);
  printf("n2 %d %d %d %d %d\n", n2.b.n, n2.b.f.v, n2.b.m, n2.fs[0].v, n2.fs[1].v);
  printf("n3 %d %d %d %d %d\n", n3.b.n, n3.b.f.v, n3.b.m, n3.fs[0].v, n3.fs[1].v);
  P p1 = { 1, 2, 3 };
  P p2{ { { 4 }, { 5 } }, 6 };
  P p3 = { { 7, 8 }, 9 };
  printf("p %d %d %d / %d %d %d / %d %d %d\n", p1.a[0].f.v, p1.a[1].f.v, p1.tail, p2.a[0].f.v, p2.a[1].f.v,
         p2.tail, p3.a[0].f.v, p3.a[1].f.v, p3.tail);
  // A double converts through the template too (F(double) truncates).
  A d{ 2.75 };
  F fa[3] = { 1, 'a', 2.5 };
  printf("d %d fa %d %d %d\n", d.f.v, fa[0].v, fa[1].v, fa[2].v);
  // Explicit templates in direct-initialization.
  X x1(3);
  X x2{ 4 };
  HX hx{ X(5) };
  printf("x %d %d %d\n", x1.v, x2.v, hx.x.v);
  // std::function from lambdas, as a member, in arrays and in std::array.
  int k = 2;
  std::array<std::function<int(int)>, 1> r{ { [](int i) { return i + 1; } } };
  Holder h{ [](int i) { return i * 2; } };
  Rules rules{ { [k](int i) { return i * k + 2; }, [](int i) { return i - 3; } }, 2 };
  Rules elided = { [](int i) { return i; }, [k](int i) { return i + k; }, 1 };
  std::array<std::function<int(int)>, 2> r2 = { [](int i) { return -i; }, [](int i) { return i * i; } };
  printf("fn %d %d %d %d\n", r[0](3), h.f(5), rules.f[0](5), rules.f[1](5));
  printf("fn %d %d %d %d %d\n", elided.f[0](7), elided.f[1](7), elided.n, r2[0](4), r2[1](4));
  return 0;
}
#endif
