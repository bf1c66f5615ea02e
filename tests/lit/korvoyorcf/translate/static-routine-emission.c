// A static routine whose every call was inlined has no body of its own at
// -O2: calling a routine does not take its address. One whose address is
// taken (passed, stored, named by an alias), that is declared used or that
// is still called keeps its body, and so does an inlined routine of
// external linkage; a static variable declared used is kept too. -O0
// inlines nothing and keeps them all. The program runs under qemu at both
// levels against the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck --check-prefix=O2 %s < %t/o2.s
// RUN: not grep -E '^\.?(sq|apply):' %t/o2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O0 -s %t/o0.s %s
// RUN: FileCheck --check-prefix=O0 %s < %t/o0.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in -O0 -O2; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; \
// RUN: done > %t/runs
// RUN: FileCheck --check-prefix=RUNS %s < %t/runs
// O2-DAG: {{^}}twice:
// O2-DAG: {{^}}cube:
// O2-DAG: {{^}}rec:
// O2-DAG: {{^}}plus1:
// O2-DAG: {{^}}mid:
// O2-DAG: {{^}}kept:
// O2-DAG: {{^}}kept_data:
// O0-DAG: {{^}}sq:
// O0-DAG: {{^}}apply:
// RUNS: -O0: same
// RUNS-NEXT: -O2: same
#include <stdio.h>
static int sq(int x) { return x * x; }
static int twice(int x) { return x + x; }
static int cube(int x) { return x * x * x; }
static int rec(int n) { return n <= 0 ? 0 : n + rec(n - 1); }
static int apply(int (*f)(int), int v) { return f(v); }
static int plus1(int x) { return x * x + 1; }
int aliased(int) __attribute__((alias("plus1")));
__attribute__((always_inline)) int mid(int x) { return x * 3; }
static int __attribute__((used)) kept(int x) { return x - 1; }
static int __attribute__((used)) kept_data = 3;
int (*volatile hook)(int);
int main(void) {
  hook = cube;
  printf("%d %d %d %d %d %d\n", sq(7), apply(twice, 4), cube(2) + hook(3), rec(10), aliased(3), mid(5));
  return 0;
}
