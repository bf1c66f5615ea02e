// Above -Xmopt=1 a test that repeats the test just before it (same
// register, same operand, same or negated relation) is merged into it: the
// work of its arms moves to the end of the first test's arms, its own work
// to the join (reported under -tt25,32). Refused when that work would
// change order against the arms' (memory with a store, a register written
// and read), when the register is written between the tests, or when one
// side of the first test goes straight to the second while the second's
// arm on that side does work. -tt25,64 turns the merging off. The program
// prints what the reference build prints.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xmopt=2 -tt25,32 -I%S/../../../e2e/include -c %s -s %t1.o > %t1.out
// RUN: FileCheck --input-file=%t1.out %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xmopt=2 -tt25,32 -tt25,64 -I%S/../../../e2e/include -c %s -s %t0.o > %t0.out
// RUN: FileCheck --check-prefix=OFF --allow-empty --input-file=%t0.out %s
// RUN: %S/../../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-Xmopt=2" %S/../../../e2e/run-c.sh %s' > %t.m2
// RUN: diff %t.ref %t.m2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t.o2
// RUN: diff %t.ref %t.o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -tc165" %S/../../../e2e/run-c.sh %s' > %t.o2g
// RUN: diff %t.ref %t.o2g

#include <stdio.h>

// OFF-NOT: repeated test

int g, h;

// Both arms of both tests do work on registers and the frame.
// CHECK-DAG: KNOWN repeated test: BB{{[0-9]+}} merged into BB{{[0-9]+}} in both_arms
__attribute__((noinline)) int both_arms(int x, int a, int b) {
  int r, s;
  if (x == 0) r = a + 1; else r = a - 1;
  if (x == 0) s = b * 2; else s = b * 3;
  return r ^ s;
}

// The negated test: its false arm belongs with the first test's true arm.
// CHECK-DAG: KNOWN repeated test: BB{{[0-9]+}} merged into BB{{[0-9]+}} in negated
__attribute__((noinline)) int negated(int x, int a) {
  int r, s;
  if (x < 5) r = a * 7; else r = a + 9;
  if (x >= 5) s = r - 1; else s = r << 2;
  return s;
}

// A call in the first test's arm leaves the parameter's register as it
// was.
// CHECK-DAG: KNOWN repeated test: BB{{[0-9]+}} merged into BB{{[0-9]+}} in call_in_arm
__attribute__((noinline)) int bump(void) { return ++h; }
__attribute__((noinline)) int call_in_arm(int x, int a) {
  int r, s;
  if (x > 2) r = bump(); else r = -a;
  if (x > 2) s = a * 5; else s = a - 5;
  return r + s;
}

// A call between the tests may read and write what the arms store.
// CHECK-NOT: merged into BB{{[0-9]+}} in call_between
__attribute__((noinline)) int call_between(int x, int a) {
  if (x > 2) g = a; else g = -a;
  int t = bump();
  if (x > 2) h += a * 5; else h -= 5;
  return g + h + t;
}

// The store through p may write g or h, which the arms read and write: the
// second test's store must stay before them.
// CHECK-NOT: merged into BB{{[0-9]+}} in store_between
__attribute__((noinline)) int store_between(int x, int *p) {
  if (x == 0) g = 1; else h = 2;
  *p = 7;
  if (x == 0) g += 3; else h += 4;
  return g * 10 + h;
}

// The first test's false side goes straight to the second test, whose arm
// on that side does work: there is no block to take it.
// CHECK-NOT: merged into BB{{[0-9]+}} in one_sided
__attribute__((noinline)) int one_sided(int x, int a) {
  int r = 0;
  if (x < 5) r = a;
  if (x >= 5) r = r + 7; else r = r * 3;
  return r;
}

// The tested register changes between the tests.
// CHECK-NOT: merged into BB{{[0-9]+}} in rewritten
__attribute__((noinline)) int rewritten(int x, int a) {
  register int y = x;
  int r, s;
  if (y == 0) r = a; else r = a + 1;
  y = r & 1;
  if (y == 0) s = r * 2; else s = r * 3;
  return s;
}

// A volatile read in the second test's block keeps its place against the
// arms' stores.
volatile int vol;
// CHECK-NOT: merged into BB{{[0-9]+}} in volatile_between
__attribute__((noinline)) int volatile_between(int x) {
  if (x != 0) g = 5; else g = 6;
  int v = vol;
  if (x != 0) h = v; else h = -v;
  return g + h;
}

int main(void) {
  int vals[] = {0, 1, 2, 3, 4, 5, 6, -1, 100};
  for (unsigned i = 0; i < sizeof vals / sizeof vals[0]; ++i) {
    int x = vals[i], slot = 0;
    g = h = 0;
    vol = x * 3;
    int r1 = both_arms(x, 11, 13), r2 = negated(x, 6);
    int r3 = call_in_arm(x, 4);
    int r4 = store_between(x, (x & 1) ? &g : &slot);
    int r5 = one_sided(x, 8), r6 = rewritten(x, 9);
    int r7 = volatile_between(x);
    int r8 = call_between(x, 3);
    printf("%d: %d %d %d %d %d %d %d %d\n", x, r1, r2, r3, r4, r5, r6, r7, r8);
  }
  return 0;
}
