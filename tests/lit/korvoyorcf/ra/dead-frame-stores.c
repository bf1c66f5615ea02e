// Before global allocation a store into a slot of the routine's frame that
// no load of the routine reads goes, when the frame's address appears only
// as the base of loads and stores with known offsets, or in the address of
// a named local.  The stores into a local whose address is taken stay (the
// address may be one past its end, or a member's), as do all stores of a
// routine that indexes a local array by a variable; a volatile store stays,
// and so does a store that a narrower or wider load overlaps.  The programs print what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -Xreg=2 -Xmopt=1 -tt13,1 -s %t/r2.s %s > %t/r2.trace
// RUN: FileCheck --check-prefix=TRACE %s < %t/r2.trace
// RUN: FileCheck %s < %t/r2.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-Xreg=2 -Xmopt=1" "-Xreg=1 -Xmopt=1" "-O1" "-O2"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -Xreg=1 -Xmopt=1: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -O2: same

#include <stdio.h>

struct pair { int a, b; };
union bits { double d; int w[2]; };

__attribute__((noinline)) int sink(int x) { return x * 3 + 1; }
__attribute__((noinline)) void seen(int *p) { *p += 1; }
__attribute__((noinline)) int back(const int *end) { return end[-1] * 10 + end[-3]; }
__attribute__((noinline)) int outer(const int *member) { return member[-1] * 100 + member[1]; }
__attribute__((noinline)) int ten(int a, int b, int c, int d, int e, int f, int g, int h, int i, int j) {
  return a + b + c + d + e + f + g + h + i * 100 + j * 1000;
}

// Three stores nothing reads (arr[0], arr[3], p.a): the others stay.
// TRACE-DAG: found_local_stores: parts BB:{{[0-9]+}} dead store
// TRACE-DAG: found_local_stores: parts BB:{{[0-9]+}} dead store
// TRACE-DAG: found_local_stores: parts BB:{{[0-9]+}} dead store
// TRACE-NOT: found_local_stores: parts BB
// CHECK-LABEL: .parts:
// CHECK-NOT: 12345
// CHECK: bclr
int parts(int x) {
  int arr[4];
  struct pair p;
  arr[0] = x;
  arr[1] = x + 1;
  arr[2] = sink(x);
  arr[3] = 12345;
  p.a = x * 7;
  p.b = sink(arr[1]);
  return p.b + arr[2];
}

// Stores read in a later block or by a loop stay.
// TRACE-NOT: found_local_stores: loop_read BB
int loop_read(int n) {
  int acc[2];
  acc[0] = 1;
  acc[1] = n;
  for (int i = 0; i < n; ++i) acc[0] = acc[0] * 3 + acc[1];
  return acc[0];
}

// Loads that overlap a store only in part read it.
// TRACE-NOT: found_local_stores: overlap BB
int overlap(double d) {
  union bits u;
  u.d = d;
  return u.w[0] ^ u.w[1];
}

// The address of a local reaches a callee: the store into it stays, the
// stores into another local that nothing reads (arr[0], arr[2]) go.
// TRACE: found_local_stores: escaped BB:{{[0-9]+}} dead store
// TRACE-NEXT: found_local_stores: escaped BB:{{[0-9]+}} dead store
// TRACE-NOT: found_local_stores: escaped BB
int escaped(int x) {
  int k, arr[3];
  k = x;
  arr[0] = x;
  arr[1] = x * 3;
  arr[2] = 5;
  seen(&k);
  return k + arr[1];
}

// Addresses one past an array's end and of a middle member: the callees
// read the elements and members before them.
int past_end(int x) {
  int arr[3];
  arr[0] = x;
  arr[1] = x + 1;
  arr[2] = x + 2;
  return back(&arr[3]);
}

struct tri { int a, b, c; };
int member(int x) {
  struct tri t;
  t.a = x * 5;
  t.b = 0;
  t.c = x - 9;
  return outer(&t.b);
}

// An index the compiler cannot see through: every store stays.
// TRACE-NOT: found_local_stores: indexed BB
int indexed(int x, int i) {
  int arr[4];
  arr[0] = x;
  arr[1] = 2 * x;
  arr[2] = 3;
  arr[3] = 4;
  return arr[i & 3];
}

// A volatile stays; the plain stores beside it go.  The arguments on the
// stack are read by the callee and stay.
// TRACE: found_local_stores: calls BB:{{[0-9]+}} dead store
// TRACE-NEXT: found_local_stores: calls BB:{{[0-9]+}} dead store
// TRACE-NOT: found_local_stores: calls BB
// CHECK-LABEL: .calls:
// CHECK: 4242
// CHECK-NOT: 777
// CHECK: bclr
int calls(int x) {
  volatile int v;
  int dead[2];
  v = 4242;
  dead[0] = 777;
  dead[1] = x;
  return ten(1, 2, 3, 4, 5, 6, 7, 8, x, x + 1) + v;
}

int main(void) {
  int r = 0;
  for (int i = -3; i < 4; ++i)
    r = r * 31 + parts(i) + loop_read(i) + overlap(i * 1.5) + escaped(i) + indexed(i, i) + calls(i) + past_end(i) +
        member(i);
  printf("%d %d %d %d %d %d %d %d %d\n", parts(5), loop_read(4), overlap(-2.25), escaped(3), indexed(9, 6), calls(2),
         past_end(4), member(6), r);
  return 0;
}
