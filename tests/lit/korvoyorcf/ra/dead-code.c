// Before global allocation, definitions that only dead code reads go with
// it: a counter a loop keeps up and nothing after the loop reads (and the
// value computed from it) leave no code in the loop at any register level
// of the full allocators; at -O0 the simple allocator keeps them.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=1 -Xmopt=1 -s %t1.s %s
// RUN: FileCheck %s < %t1.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -s %t2.s %s
// RUN: FileCheck %s < %t2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t0.s %s
// RUN: FileCheck --check-prefix=O0 %s < %t0.s

int sum(const int *p, int n) {
  int s = 0, steps = 0, twice = 0;
  for (int i = 0; i < n; ++i) {
    s += p[i];
    steps += 333;
    twice = steps * 12345;
  }
  return s;
}
// CHECK-LABEL: .sum:
// CHECK-NOT: {{,333$|mulli}}
// CHECK: .size .sum
// O0-LABEL: .sum:
// O0: {{,333$}}
// O0: mulli
// O0: .size .sum

// A value defined before a branch and read only by a definition in one arm
// that nothing reads.
int pick(int a, int b) {
  int unused = a * 12345;
  if (b > 0) {
    int other = unused + 555;
    b = b + 1;
  }
  return b;
}
// CHECK-LABEL: .pick:
// CHECK-NOT: {{mulli|,555$}}
// CHECK: .size .pick
