// Conditionals before the IR builder (-Xxopt=2): if-chains whose arms all
// test A && ... test A once (three shapes; not when a later part could
// change A); an if that assigns one
// scalar in both arms becomes one assignment of a select, a max/min
// update of a local becomes one (not of memory others may see: storing the
// old value back could trap or race), a condition with side effects keeps
// its if; a while loop on x != 0 drops the same test at the head of its
// body. Run under qemu against the reference build; the tree dump shows
// each rewrite.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O0 -Xxopt=2 -tr4 -s %t/x.o %s > %t/tree
// RUN: awk '/TREE AFTER/{p=1} /TREE BEFORE/{p=0} p' %t/tree > %t/after
// RUN: FileCheck %s < %t/after
// RUN: FileCheck --check-prefix=KEEP %s < %t/after
// RUN: sed 's/^0x[0-9A-F]*: *//' %t/after | FileCheck --check-prefix=CHAIN %s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O0" "-Xxopt=2" "-O1 -Xxopt=5 -Xreg=2 -Xmopt=1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; \
// RUN: done > %t/runs
// RUN: FileCheck --check-prefix=RUNS %s < %t/runs
// RUNS: -O0: same
// RUNS-NEXT: -Xxopt=2: same
// RUNS-NEXT: -O1 -Xxopt=5 -Xreg=2 -Xmopt=1: same
// CHECK-DAG: m.{{[0-9]+}}=TO_SELECT(m.{{[0-9]+}}<
// CHECK-DAG: r.{{[0-9]+}}=TO_SELECT(c>I4:3,
// CHECK-DAG: *p=TO_SELECT(c!=I4:0,I4:5,I4:7)
// A global's max update and an if whose condition has side effects stay ifs;
// the inner test of the while loop is gone.
// KEEP-NOT: gmax=TO_SELECT
// KEEP-NOT: arr{{.*}}=TO_SELECT
// KEEP-NOT: TO_CFAND(x!=I4:0
#include <stdio.h>
int g[8];
int mx(int *a, int n) { int m = a[0]; for (int i = 1; i < n; i++) if (m < a[i]) m = a[i]; return m; }
int mn(int *a, int n) { int m = a[0]; for (int i = 1; i < n; i++) if (a[i] < m) m = a[i]; return m; }
int pick(int c, int x, int y) { int r; if (c > 3) r = x * 2; else r = y - 1; return r; }
void store(int *p, int c) { if (c) *p = 5; else *p = 7; }
int cnt(int x) { int n = 0; while (x != 0) { if (x != 0 && (x & 1)) n++; x = (unsigned)x >> 1; } return n; }
int gmax;
void upd(int v) { if (gmax < v) gmax = v; }
int sidefx(int i) { int arr[8] = {0}; if (i++ > 3) arr[i & 7] = 1; else arr[i & 7] = 2; return arr[4] + arr[5] * 3 + i; }
// CHAIN-LABEL: {{^}}chain2
// CHAIN:      TO_LOGIF
// CHAIN-NEXT: a>I4:0
// CHAIN-NEXT: TO_LOGIF
// CHAIN-NEXT: b!=I4:0
// CHAIN-NEXT: r.{{[0-9]+}}=I4:1
// CHAIN-NEXT: TO_LOGIF
// CHAIN-NEXT: c!=I4:0
// CHAIN-LABEL: {{^}}chain3
// CHAIN:      a>I4:0
// CHAIN:      c!=I4:0
// CHAIN-NEXT: r.{{[0-9]+}}=I4:2
// CHAIN-NEXT: goto Label [[L:[0-9]+]]
// CHAIN-NEXT: TO_BLOCK
// CHAIN-NEXT: Label [[L]]
// CHAIN-NEXT: r.{{[0-9]+}}=I4:3
// CHAIN-LABEL: {{^}}chain1
// CHAIN:      a>I4:0
// CHAIN-NEXT: TO_LOGIF
// CHAIN-NEXT: b>I4:1
// CHAIN-NEXT: TO_BLOCK
// CHAIN-NEXT: r.{{[0-9]+}}=r.{{[0-9]+}}+I4:10
// CHAIN-NEXT: goto Label [[Y:[0-9]+]]
// CHAIN-NEXT: TO_LOGIF
// CHAIN-NEXT: c!=I4:0
// CHAIN-NEXT: TO_BLOCK
// CHAIN-NEXT: Label [[Y]]
// CHAIN-LABEL: {{^}}chain_effects
// CHAIN:      TO_CFAND(a>I4:0,bump())
// CHAIN:      TO_CFAND(a>I4:0,a<I4:100)
int calls;
int bump(void) { return ++calls > 2; }
int chain2(int a, int b, int c) { int r = 0; if (a > 0 && b) r = 1; else if (a > 0 && c) r = 2; return r; }
int chain3(int a, int b, int c) { int r; if (a > 0 && b) r = 1; else if (a > 0 && c) r = 2; else r = 3; return r; }
int chain1(int a, int b, int c, int d, int e) {
  int r = 0;
  if ((a > 0 && b > 1) || (a > 0 && c)) { if (a > 0 && b > 1) r += 10; r += 1; }
  else if (a > 0 && d) r = 20;
  else if (a > 0 && e) r = 30;
  else r = 40;
  return r;
}
int chain_effects(int a) { int r; if (a > 0 && bump()) r = 1; else if (a > 0 && a < 100) r = 2; else r = 3; return r; }
int main(void) {
  unsigned h = 0;
  for (int a = -1; a < 2; a++)
    for (int b = 0; b < 3; b++)
      for (int c = 0; c < 2; c++) {
        h = h * 7 + (unsigned)chain2(a, b, c) + 3u * (unsigned)chain3(a, b, c);
        for (int d = 0; d < 2; d++)
          for (int e = 0; e < 2; e++) h = h * 5 + (unsigned)chain1(a, b, c, d, e);
      }
  for (int i = 0; i < 5; i++) h = h * 3 + (unsigned)chain_effects(i);
  printf("chains %u %d\n", h, calls);
  int a[6] = {3, -9, 14, 2, 14, -20};
  store(&g[1], 0); store(&g[2], 3); upd(4); upd(-2); upd(9);
  printf("%d %d %d %d %d %d %d %d %d %d\n", mx(a, 6), mn(a, 6), pick(5, 2, 3), pick(1, 2, 3), g[1], g[2], cnt(0x5a5a), cnt(-1), sidefx(3), sidefx(4));
  printf("%d\n", gmax);
  return 0;
}
