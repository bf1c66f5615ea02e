// Run-time array bounds (GNU extension in C++) that call member functions:
// the bound is evaluated once, where the declaration is reached, and the
// array's storage is given back wherever its block is left (its end, a
// goto out of it, a return). Values are g++ 12's.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>
int calls;
struct S {
  int n;
  int get() const { calls++; return n; }
  static int twice(int k) { calls++; return 2 * k; }
};
int by_value(S s) {
  int arr[s.get()];
  for (int i = 0; i < s.n; i++) arr[i] = i * 3;
  s.n = 1;  // the bound was taken at the declaration
  return arr[3] + (int)sizeof(arr);
}
int by_pointer(const S *p, int k) {
  int a[p->get()][S::twice(k)];
  a[p->n - 1][2 * k - 1] = 7;
  return (int)sizeof(a) + a[p->n - 1][2 * k - 1];
}
int conditional(S s, int k) {
  char c[k > 2 ? s.get() : k];
  return (int)sizeof(c);
}
// Each pass leaves the block by a goto: without the storage given back
// the stack would grow by 64 KiB a pass.
int leave_by_goto(S s) {
  int passes = 0;
again:
  {
    char big[s.get() * 1024];
    big[0] = (char)passes;
    if (++passes < 2000) goto again;
    if (big[0] == 0) goto out;
  }
out:
  return passes;
}
int main() {
  S s = {5};
  printf("%d\n", by_value(s));
  printf("calls %d\n", calls);
  printf("%d\n", by_pointer(&s, 3));
  printf("%d %d\n", conditional(s, 3), conditional(s, 1));
  calls = 0;
  S big = {64};
  printf("%d calls %d\n", leave_by_goto(big), calls);
  return 0;
}
// CHECK:      29
// CHECK-NEXT: calls 1
// CHECK-NEXT: 127
// CHECK-NEXT: 5 1
// CHECK-NEXT: 2000 calls 2000
