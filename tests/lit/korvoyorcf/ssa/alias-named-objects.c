// Accesses with variable indexes into two different named variables
// (frame or global arrays, address taken or not) never alias: the alias
// test ties each access to the variable its source names. A pointer that
// may point into either array, and two members of one union, still alias.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x40 -c %s -s %t.o | FileCheck %s
void use(int *);
int ga[16], gb[16];

int frames(int i, int j, int x) {
  int a[16], b[16];
  use(a);
  use(b);
  a[i] = x;
  return b[j];
}
// CHECK-LABEL: frames
// CHECK: does not match {{.*}} as they lie in different variables b.{{[0-9]+}} and a.{{[0-9]+}}.

int globals(int i, int j, int x) {
  ga[i] = x;
  return gb[j];
}
// CHECK-LABEL: globals
// CHECK: does not match {{.*}} as they lie in different variables gb and ga.

int either(int *p, int i, int j) {
  int a[16];
  use(a);
  p[i] = 1;
  return a[j];
}
// CHECK-LABEL: either
// CHECK-NOT: lie in different variables
// CHECK: interferes with

union u { int i[4]; short h[8]; };
int members(int i, int j) {
  union u v;
  use(v.i);
  v.h[i] = 3;
  return v.i[j];
}
// CHECK-LABEL: members
// CHECK-NOT: lie in different variables
// CHECK: interferes with
