// A literal that a block loads more than once into the same value is
// loaded once by the full allocators, at each register level; the value
// stays in a register across the call in between. The simple allocator
// (-O0, and -O1, whose register level is 0) loads it at each use.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=1 -Xmopt=1 -s %t1.s %s
// RUN: FileCheck %s < %t1.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -s %t2.s %s
// RUN: FileCheck %s < %t2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=3 -Xmopt=2 -s %t3.s %s
// RUN: FileCheck %s < %t3.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t0.s %s
// RUN: FileCheck --check-prefix=O0 %s < %t0.s

extern int a[10];
extern void g(int, int);
int f(int x) {
  a[0] = 100000;
  a[1] = x + 100000;
  g(100000, 70000);
  a[2] = 70000;
  return x * 100000;
}
// CHECK-LABEL: .f:
// CHECK:       ori {{%r[0-9]+}},{{%r[0-9]+}},34464
// CHECK-NOT:   {{,34464$}}
// CHECK:       ori {{%r[0-9]+}},{{%r[0-9]+}},4464
// CHECK-NOT:   {{,34464$|,4464$}}
// CHECK:       .size .f
// O0-LABEL:    .f:
// O0-COUNT-3:  {{,34464$}}
// O0-COUNT-2:  {{,4464$}}
// O0:          {{,34464$}}
// O0:          .size .f
