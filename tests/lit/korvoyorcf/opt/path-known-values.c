// Under -Xrange the control-flow clean-up runs the path-known values
// analysis: the relations of registers to constants that the tests and
// constant assignments on every path into a test establish decide it, and
// the test becomes a jump (reported under -tt25,32); an edge whose facts
// decide an empty test goes past it, and a small test block is copied for
// each path that decides it. Range 2 also closes the facts
// (x <= 5 and x != 5 give x < 5). A join of paths that disagree, a
// redefinition and a loop's back edge decide nothing. Without -Xrange
// nothing is folded. The program prints what the reference build prints
// at every range.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xrange=1 -tt25,32 -I%S/../../../e2e/include -c %s -s %t1.o > %t1.out
// RUN: FileCheck --check-prefixes=CHECK,R1 --input-file=%t1.out %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xrange=2 -tt25,32 -I%S/../../../e2e/include -c %s -s %t2.o > %t2.out
// RUN: FileCheck --check-prefixes=CHECK,R2 --input-file=%t2.out %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xrange=1 -tp2range -I%S/../../../e2e/include -c %s -s %tp.o > %tp.out
// RUN: FileCheck --check-prefix=TP --input-file=%tp.out %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt25,32 -I%S/../../../e2e/include -c %s -s %t0.o > %t0.out
// RUN: FileCheck --check-prefix=OFF --allow-empty --input-file=%t0.out %s
// RUN: %S/../../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xrange=1" %S/../../../e2e/run-c.sh %s' > %t.r1
// RUN: diff %t.ref %t.r1
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xrange=3" %S/../../../e2e/run-c.sh %s' > %t.r3
// RUN: diff %t.ref %t.r3
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -tc165 -Xrange=2" %S/../../../e2e/run-c.sh %s' > %t.r2
// RUN: diff %t.ref %t.r2

// OFF-NOT: PKV

// The trace of -tp (level 2): the pairs, the passes, each change.
// TP:      PKV entered
// TP-NEXT: PKR n_bits = 50
// TP-NEXT:   PKV TN[[X:[0-9]+]] vs 10 at 0
// TP-NEXT:   PKV TN[[X]] vs 20 at 10
// TP:      PKR starting top_loop
// TP-NEXT: ============== pkv-iter 0 ==============
// TP:      PKV simplified-0 BB[[B:[0-9]+]]({{.*}}) in implied
// TP-NEXT:     BB[[B]] simplified to goto BB{{[0-9]+}}
// TP:      ============== pkv-iter 5 ==============
// TP:      PKV changed target {{[0-9]+}}->BB{{[0-9]+}} to ->BB{{[0-9]+}}
// TP:      PKV Duplicated block [[D:[0-9]+]] to BB{{[0-9]+}}. pred=BB{{[0-9]+}} x=BB[[D]].{{[1-4]}} instrs

#include <stdio.h>

int g;

// CHECK-DAG: PKV simplified-0 BB{{[0-9]+}}({{.*}}) in implied
__attribute__((noinline)) int implied(int x) {
  if (x < 10) {
    g++;
    if (x < 20) return 1;
    return 2;
  }
  return 3;
}

// CHECK-DAG: PKV simplified-0 BB{{[0-9]+}}({{.*}}) in equal
__attribute__((noinline)) int equal(int x) {
  if (x == 3) {
    g++;
    if (x >= 3) return 9;
  }
  return 10;
}

// CHECK-DAG: PKV simplified-0 BB{{[0-9]+}}({{.*}}) in unsigned_range
__attribute__((noinline)) int unsigned_range(unsigned u) {
  if (u > 100u) {
    g++;
    if (u >= 50u) return 11;
  }
  return 12;
}

// R2-DAG: PKV simplified-0 BB{{[0-9]+}}({{.*}}) in closed
// R1-NOT: in closed
__attribute__((noinline)) int closed(int x) {
  if (x <= 5) {
    g++;
    if (x != 5) {
      g++;
      if (x < 5) return 13;
      return 14;
    }
  }
  return 15;
}

// Both values that reach the (empty) test are above 3: both paths jump
// past it.
// CHECK-DAG: PKV simplified-1 BB{{[0-9]+}}({{.*}})->BB[[A:[0-9]+]] to BB[[T:[0-9]+]] in assigned
// CHECK-DAG: PKV simplified-1 BB{{[0-9]+}}({{.*}})->BB[[A]] to BB[[T]] in assigned
__attribute__((noinline)) int assigned(int n) {
  int x = 5;
  if (n) {
    g++;
    x = 7;
  }
  if (x > 3) return x;
  return 0;
}

// x < 10 says y = x + 1 is below 11 and y = x - 2 below 8.
// CHECK-DAG: PKV simplified-0 BB{{[0-9]+}}({{.*}}) in offset
__attribute__((noinline)) int offset(int x, int z) {
  int y;
  if (x < 10) {
    g++;
    y = z ? x + 1 : x - 2;
    g += y;
    y = x + 1;
    if (y < 11) return y;
    return 0;
  }
  return 1;
}

// A signed fact says nothing of the unsigned order.
// CHECK-NOT: in sign_kept
__attribute__((noinline)) int sign_kept(int x) {
  if (x < 0) {
    g++;
    if ((unsigned)x > 5u) return 16;
    return 17;
  }
  return 18;
}

// At a join of paths that disagree the test is not decided; a path that
// decides an empty test jumps past it (each of the two here).
// CHECK-DAG: PKV simplified-1 BB{{[0-9]+}}({{.*}})->BB[[J:[0-9]+]] to BB{{[0-9]+}} in joined
// CHECK-DAG: PKV simplified-1 BB{{[0-9]+}}({{.*}})->BB[[J]] to BB{{[0-9]+}} in joined
__attribute__((noinline)) int joined(int x) {
  if (x < 10) g += 2;
  else if (x > 20) g += 3;
  else return 19;
  if (x < 15) return 20;
  return 21;
}

// The same join with a little register work before its test: each path
// gets its own copy of the block, whose test then folds.
// CHECK-DAG: PKV Duplicated block [[B:[0-9]+]] to BB{{[0-9]+}}. pred=BB{{[0-9]+}}
// CHECK-DAG: PKV Duplicated block [[B]] to BB{{[0-9]+}}. pred=BB{{[0-9]+}}
// CHECK-DAG: PKV simplified-0 BB{{[0-9]+}}({{.*}}) in join_copied
__attribute__((noinline)) int join_copied(int x, int z) {
  if (x < 10) g += 2;
  else if (x > 20) g += 3;
  else return 19;
  z = z * 3 + x;
  if (x < 15) return z;
  return z + 1;
}

// The same join with more work before its test: nothing is decided.
// CHECK-NOT: in join_busy
__attribute__((noinline)) int join_busy(int x) {
  if (x < 10) g += 2;
  else if (x > 20) g += 3;
  else return 19;
  g += 5;
  if (x < 15) return 20;
  return 21;
}

// CHECK-NOT: in redefined
__attribute__((noinline)) int redefined(int x, int y) {
  if (x < 10) {
    x = y;
    g++;
    if (x < 20) return 22;
    return 23;
  }
  return 24;
}

// Only the entry path knows i == 0: it jumps past the loop's test of it;
// the back edge decides nothing.
// CHECK-NOT: simplified-0 {{.*}} in looped
__attribute__((noinline)) int looped(int n) {
  int i, s = 0;
  for (i = 0; i < n; i = i + 1)
    if (i == 0) s += 100;
    else s += i;
  return s;
}

int main(void) {
  printf("%d %d %d %d\n", implied(5), implied(50), equal(3), equal(4));
  printf("%d %d %d\n", unsigned_range(150u), unsigned_range(7u), unsigned_range(0xffffffffu));
  printf("%d %d %d %d %d %d\n", closed(5), closed(4), closed(-7), closed(9), assigned(0), assigned(1));
  printf("%d %d %d\n", sign_kept(-1), sign_kept(0), sign_kept(-2147483647 - 1));
  printf("%d %d %d\n", offset(9, 0), offset(-4, 1), offset(10, 1));
  printf("%d %d %d %d %d %d\n", joined(3), joined(30), joined(15), joined(12), join_busy(3), join_busy(30));
  printf("%d %d %d\n", join_copied(3, 1), join_copied(30, 2), join_copied(12, 3));
  printf("%d %d %d %d\n", redefined(3, 30), redefined(3, 3), redefined(12, 0), looped(5));
  printf("%d\n", g);
  return 0;
}
