// A run-time array bound (GNU extension in C++) of class type converts
// through the class's conversion function, called once, its temporary
// destroyed at the end of the bound; it stopped with "not available". g++
// refuses a class-type run-time bound ("non-integral type") where a
// constant bound of the same class is accepted, so the values are checked
// here.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.out
// RUN: FileCheck %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t2.out
// RUN: FileCheck %s < %t2.out
#include <stdio.h>
struct N { int v; operator int() const { return v; } };
struct D { int v; ~D() { printf("~D %d\n", v); } operator long() const { return v; } };
int calls;
struct C { int v; operator unsigned() const { ++calls; return v; } };
int f(int k) {
  int a[N{k}];
  for (int i = 0; i < k; ++i) a[i] = i * i;
  int s = 0;
  for (int i = 0; i < k; ++i) s += a[i];
  return s + (int)sizeof(a);
}
int g(int k) {
  char b[D{k + 1}];
  printf("in g %d\n", (int)sizeof(b));
  return sizeof(b);
}
int h(int k) {
  C c{k};
  short s[c][2];
  return sizeof(s);
}
int main() {
  int x = f(3), y = f(5);
  printf("%d %d\n", x, y);
  printf("%d\n", g(4));
  printf("%d calls=%d\n", h(6), calls);
  return 0;
}
// CHECK: 17 50
// CHECK-NEXT: ~D 5
// CHECK-NEXT: in g 5
// CHECK-NEXT: 5
// CHECK-NEXT: 24 calls=1
