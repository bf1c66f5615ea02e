// Calls requested inline by -Xinline run as the plain calls do, at -O0 and
// with the full allocators, under qemu against the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O0 -Xinline=sq+tw+rec+acc" "-O1 -Xreg=2 -Xmopt=1 -Xinline=tw+acc"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; \
// RUN: done > %t/runs
// RUN: FileCheck %s < %t/runs
// CHECK: -O0 -Xinline=sq+tw+rec+acc: same
// CHECK-NEXT: -O1 -Xreg=2 -Xmopt=1 -Xinline=tw+acc: same
#include <stdio.h>
static int total;
int sq(int x) { return x * x; }
int tw(int x) { if (x < 0) return -x; return 2 * x; }
int rec(int n) { return n <= 0 ? 0 : n + rec(n - 1); }
void acc(int *p, int v) { *p += v; total += v; }
int f(int y) { int s = 0; acc(&s, sq(y)); acc(&s, tw(y - 9)); acc(&s, rec(4)); return s + tw(tw(y)); }
int main(void) { printf("%d %d %d\n", f(3), f(20), total); return 0; }
