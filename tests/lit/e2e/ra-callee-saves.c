// The prologue saves only the preserved registers a routine uses: the
// binder takes them from r31 down, so a routine needing one register saves
// one, and a routine needing three saves r29-r31.  A copy whose source and
// target registers end up the same is left out.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: awk '$1 == "or" || $1 == "fmr" { split($2, r, ","); if (r[1] == r[2]) print }' %t.s | count 0

// CHECK-LABEL: {{^}}one:
// CHECK-NOT: std %r{{(1[4-9]|2[0-9]|30)}},
// CHECK: std %r31,
// CHECK-NOT: std %r{{(1[4-9]|2[0-9]|30)}},
// CHECK: bclr
int one(int c) { return c ? 5 : 9; }

// CHECK-LABEL: {{^}}three:
// CHECK-NOT: std %r{{(1[4-9]|2[0-8])}},
// CHECK: std %r29,
// CHECK-NEXT: std %r30,
// CHECK-NEXT: std %r31,
// CHECK-NOT: std %r{{(1[4-9]|2[0-8])}},
// CHECK: bclr
int t(int);
int three(int x) { return t(x) + t(x + 1) + t(x + 2); }

// Copies through the registers of both files (checked by the awk line).
double g;
int nocopy(int a, int b) {
  double d = g;
  g = d + 1.0;
  return a + b;
}
