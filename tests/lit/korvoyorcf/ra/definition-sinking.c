// The global allocator moves the single definition of a value down into
// the one block that reads it (-tt33,16 lists the step per routine), but
// never when two definitions reach the read, never into a loop deeper than
// the definition, and not at all under -tt13,0x4000.
// RUN: %korvoyorcf -Xc=mixed -O1 -Xreg=2 -Xmopt=1 -tt33,16 -s %t.s %s | FileCheck %s
// RUN: %korvoyorcf -Xc=mixed -O1 -Xreg=2 -Xmopt=1 -tt33,16 -tt13,0x4000 -s %t.off.s %s | FileCheck --check-prefix=OFF %s
// CHECK-NOT: two_defs move_edefs_to_uses
// CHECK-NOT: loop move_edefs_to_uses
// CHECK: moves move_edefs_to_uses
// CHECK-NOT: move_edefs_to_uses
// OFF-NOT: move_edefs_to_uses

extern int g(int);

// t is read in one branch only: its definition moves there.
int moves(int a, int b, int c) {
  int t = a;
  int u = b + 1;
  if (c > 0) {
    g(c);
    return t + u;
  }
  return a - b + u;
}

// Two definitions reach the read: nothing moves.
int two_defs(int a, int b, int c) {
  int t = a;
  if (b) t = c;
  if (c > 0) {
    g(c);
    return t;
  }
  return a - b;
}

// The only reader is a loop body: the definition stays out of the loop.
int loop(int a, int b, int n) {
  int t = a;
  int s = 0;
  int i;
  for (i = 0; i < n; i++) s += g(t);
  return s + a + b;
}
