// A member of an aggregate with a destructor, built before a later element
// that throws, is destroyed while the exception leaves: in a declared
// object and in a temporary. The values are g++ 12's but one: g++ 12
// leaves the member undestroyed in a temporary of an aggregate with a
// destructor of its own whose member is built from a run-time value
// (Qd{{x}, thrower(6)}); the language destroys every member already built.
// EXCEPTIONS
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>

struct B {
  int v;
  ~B() { printf("~B %d\n", v); }
};
struct Q {
  B b;
  int y;
  B c;
};
struct Qd {
  B b;
  int y;
  ~Qd() { printf("~Qd %d\n", y); }
};

static int thrower(int v) {
  if (v > 3) throw v;
  return v;
}
static int use(const Qd &q) { return q.b.v + q.y; }

int main() {
  int x = 3;
  // CHECK: ~B 1
  // CHECK-NEXT: caught 4
  try {
    Q q{{1}, thrower(4), {9}};
    printf("%d\n", q.y);
  } catch (int e) {
    printf("caught %d\n", e);
  }
  // CHECK-NEXT: ~B 2
  // CHECK-NEXT: caught 5
  try {
    printf("%d\n", Q{{2}, thrower(5), {9}}.y);
  } catch (int e) {
    printf("caught %d\n", e);
  }
  // CHECK-NEXT: ~B 3
  // CHECK-NEXT: caught 6
  try {
    printf("%d\n", use(Qd{{x}, thrower(6)}));
  } catch (int e) {
    printf("caught %d\n", e);
  }
  // CHECK-NEXT: 5
  // CHECK-NEXT: ~Qd 2
  // CHECK-NEXT: ~B 3
  // CHECK-NEXT: ~B 9
  // CHECK-NEXT: ~B 2
  // CHECK-NEXT: ok
  try {
    printf("%d\n", use(Qd{{3}, thrower(2)}));
    Q q{{2}, thrower(3), {9}};
  } catch (int e) {
    printf("caught %d\n", e);
  }
  printf("ok\n");
  return 0;
}
