// Arrays of run-time size (GNU extension in C++) and exceptions: a handler
// of the routine that allocated an array in its try block runs with the
// stack pointer the try statement was entered with (2000 exceptions caught
// would otherwise keep 128 MiB of arrays on the stack); a throw out of the
// routine destroys its objects; a bound may call a lambda or a member
// function of a temporary, each evaluated once. Values are g++ 12's.
// EXCEPTIONS
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>
struct S { int n; int get() const { return n; } };
struct T { int id; ~T() { printf("~T%d\n", id); } };
struct D {
  int v;
  D(int x) : v(x) { printf("D%d\n", v); }
  ~D() { printf("~D%d\n", v); }
  int get() const { return v; }
};
void thrower(int i) { if (i >= 0) throw i; }
int same_frame(S s, int passes) {
  int caught = 0;
  for (int i = 0; i < passes; i++) {
    try {
      char big[s.get() * 1024];
      big[0] = 1;
      thrower(i);
    } catch (int v) {
      caught += v == i;
    }
  }
  return caught;
}
int inner(S s) {
  T t = {s.n};
  int a[s.get()];
  a[0] = 1;
  thrower(a[0]);
  return a[0];
}
int lambda_bound(int k) {
  int b[([k] { printf("lambda\n"); return k + 1; })()];
  return (int)sizeof(b);
}
int temporary_bound(int k) {
  int b[D(k).get()];
  printf("body\n");
  return (int)sizeof(b);
}
int main() {
  S s = {64};
  printf("%d\n", same_frame(s, 2000));
  try { inner(s); } catch (int v) { printf("caught %d\n", v); }
  printf("%d\n", lambda_bound(3));
  printf("%d\n", temporary_bound(4));
  return 0;
}
// CHECK:      2000
// CHECK-NEXT: ~T64
// CHECK-NEXT: caught 1
// CHECK-NEXT: lambda
// CHECK-NEXT: 16
// CHECK-NEXT: D4
// CHECK-NEXT: ~D4
// CHECK-NEXT: body
// CHECK-NEXT: 16
