// The trivial operator= takes an object of a derived class as its base
// part, from an lvalue, a const lvalue, an xvalue, a temporary (destroyed
// at the end of the full expression) and a call's reference result (called
// once). Before, the base part was copied into a new object: a deleted copy
// constructor (or one deleted by a declared move assignment) refused the
// assignment, and a user-written one ran (WRONG CODE: "copy" printed). An
// inaccessible or ambiguous base is still refused. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -DERRORS -I%S/../../../e2e/include %s > %t/errors 2>&1 || true
// RUN: FileCheck %s < %t/errors --implicit-check-not='): error'
#include <stdio.h>

struct A2 {
  int x;
  A2(int v = 0) : x(v) {}
  A2& operator=(const A2&) = default;
  A2& operator=(A2&&) = default;
};
struct B2 : A2 {
  int y;
  B2(int v) : A2(v), y(v * 2) {}
  ~B2() { printf("~B2 %d\n", y); }
};
struct A3 {
  int x;
  A3(int v = 0) : x(v) {}
  A3(const A3&) = delete;
  A3& operator=(const A3&) = default;
};
// The A3 part does not start the object.
struct M { char pad[3]; };
struct B3 : M, A3 { B3(int v) : A3(v) {} };
struct A4 {
  int x;
  A4(int v = 0) : x(v) {}
  A4(const A4& o) : x(o.x) { printf("copy\n"); }
};
struct B4 : A4 { B4(int v) : A4(v) {} };
int calls;
B3& pick(B3* p) { ++calls; return *p; }

#ifdef ERRORS
struct P : private A2 {};
struct L : A2 {};
struct R : A2 {};
struct LR : L, R {};
void errors(A2& a, P& p, LR& lr) {
  // CHECK: ([[@LINE+1]],{{[0-9]+}}): error 270-D: conversion to inaccessible base class "A2" is not allowed
  a = p;
  // CHECK: ([[@LINE+1]],{{[0-9]+}}): error 287: base class "A2" is ambiguous
  a = lr;
}
#endif

int main() {
  A2 a;
  B2 b(5);
  const B2 cb(6);
  a = b;
  printf("%d\n", a.x);
  a = cb;
  printf("%d\n", a.x);
  a = static_cast<B2&&>(b);
  printf("%d\n", a.x);
  a = B2(8);
  printf("%d\n", a.x);
  A3 c;
  B3 d0(9), d1(10);
  c = pick(&d1);
  printf("%d %d\n", c.x, calls);
  A3& r = (c = d0);
  printf("%d %d\n", r.x, &r == &c);
  A4 e;
  B4 f(11);
  e = f;
  e = B4(e.x + 1);
  printf("%d\n", e.x);
  return 0;
}
