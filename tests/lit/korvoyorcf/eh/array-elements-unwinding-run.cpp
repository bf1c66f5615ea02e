// The elements of an array already built when a constructor throws are
// destroyed while the exception is still uncaught (local arrays, new[],
// arrays copied as members), and so are the elements left when one
// element's destructor throws: their destructors see
// std::uncaught_exception() true. Values are g++ 12's.
// EXCEPTIONS
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>

namespace std {
int uncaught_exceptions() throw();
bool uncaught_exception() throw();
}  // namespace std

static int made, fail_at, dtor_throws_at;

struct A {
  int v;
  A() : v(++made) {
    if (v == fail_at) throw v;
  }
  A(const A &o) : v(o.v + 100) {
    ++made;
    if (made == fail_at) throw v;
  }
  ~A() noexcept(false) {
    printf("~A %d %d %d\n", v, (int)std::uncaught_exception(), std::uncaught_exceptions());
    if (v == dtor_throws_at) throw -v;
  }
};

struct Holder {
  A parts[3];
};

static void reset(int fail, int dthrow) {
  made = 0;
  fail_at = fail;
  dtor_throws_at = dthrow;
}

int main() {
  // CHECK: local
  // CHECK-NEXT: ~A 2 1 1
  // CHECK-NEXT: ~A 1 1 1
  // CHECK-NEXT: caught 3
  printf("local\n");
  reset(3, 0);
  try {
    A arr[4];
  } catch (int e) {
    printf("caught %d\n", e);
  }
  // CHECK: new
  // CHECK-NEXT: ~A 3 1 1
  // CHECK-NEXT: ~A 2 1 1
  // CHECK-NEXT: ~A 1 1 1
  // CHECK-NEXT: caught 4
  printf("new\n");
  reset(4, 0);
  try {
    A *p = new A[5];
    delete[] p;
  } catch (int e) {
    printf("caught %d\n", e);
  }
  // CHECK: copy
  // CHECK-NEXT: ~A 101 1 1
  // CHECK-NEXT: caught 102
  // CHECK-NEXT: ~A 3 0 0
  // CHECK-NEXT: ~A 2 0 0
  // CHECK-NEXT: ~A 1 0 0
  printf("copy\n");
  {
    reset(0, 0);
    Holder h;
    fail_at = 5;
    try {
      Holder c(h);
    } catch (int e) {
      printf("caught %d\n", e);
    }
  }
  // CHECK: destructor
  // CHECK-NEXT: ~A 3 0 0
  // CHECK-NEXT: ~A 2 0 0
  // CHECK-NEXT: ~A 1 1 1
  // CHECK-NEXT: caught -2
  printf("destructor\n");
  reset(0, 2);
  try {
    A arr[3];
  } catch (int e) {
    printf("caught %d\n", e);
  }
  // CHECK: delete
  // CHECK-NEXT: ~A 3 0 0
  // CHECK-NEXT: ~A 2 0 0
  // CHECK-NEXT: ~A 1 1 1
  // CHECK-NEXT: caught -2
  printf("delete\n");
  reset(0, 2);
  try {
    A *p = new A[3];
    delete[] p;
  } catch (int e) {
    printf("caught %d\n", e);
  }
  return 0;
}
