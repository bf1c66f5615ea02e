// A static member named through an object ("f().k", "p()->k", "f().E",
// "f().s()"): the object expression is still evaluated, before the member
// (its calls were dropped), and "decltype(o.k)" of a static data member
// is the member's declared type, as for "S::k" (it was "int &": a variable
// of it bound to the member, and the explicit instantiation of a template
// over it matched nothing). Objects without an effect stay out of the
// value ("o.E" is still a constant).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-O2 %S/../../../e2e/run-c.sh %s' > %t/ours-O2.out
// RUN: diff %t/ref.out %t/ours-O2.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: values 5 5 3 7 6 1
// CHECK-NEXT: order fgfh
// CHECK-NEXT: calls 8
// CHECK-NEXT: decltype 9 9 9 4 4
// CHECK-NEXT: template 11
#include <stdio.h>
struct S {
  int m;
  static int k;
  static const int c = 1;
  enum { E = 3 };
  static int s() { return 7; }
  static int t(int x) { return x + 1; }
};
int S::k = 5;
const int S::c;
S gs;
int calls;
char order[8];
int n;
S &f() { ++calls; order[n++] = 'f'; return gs; }
S *p() { ++calls; return &gs; }
int g() { order[n++] = 'g'; return 5; }
int h() { order[n++] = 'h'; return 0; }
int arr[gs.E];
template <class T> int tk(T, decltype(gs.k)) { return 11; }
template int tk<int>(int, int);
int main() {
  int x = f().k;
  int y = p()->k;
  int z = f().E;
  int w = f().s();
  int v = (p()->t)(g());
  const int *q = &f().c;
  printf("values %d %d %d %d %d %d\n", x, y, z, w, v, *q);
  n = 0;
  f().t(g());
  (void)f().k;
  h();
  order[n] = 0;
  printf("order %s\n", order);
  printf("calls %d\n", calls);
  decltype(gs.k) a = gs.k;
  a = 9;
  decltype(f().k) b = 9;
  decltype(p()->k) d = b;
  gs.k = 4;
  printf("decltype %d %d %d %d %d\n", a + 0 * sizeof(arr), b, d, S::k, p()->k);
  printf("template %d\n", tk(1, 2));
  return 0;
}
