// Live-range splitting in the global allocator.  A global whose blocks
// form pieces the value never passes between becomes one range per piece
// (x in two(), y in four()).  A range left without a colour is cut: a region around its
// uses in the inner loop that still has a free register is coloured, with
// its load not at the inner loop's head but before the outer loop, at the
// end of the block that leads into it (in work()); a region whose loads and
// stores would cost more than its references stays in memory.  Under -td0x200 every such range is spilled whole.  The
// programs print what the reference build prints, at every level that runs
// the full allocators and with splitting off.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt14,0xd -s %t/o2.s %s > %t/o2.trace
// RUN: FileCheck --check-prefix=SPLIT %s < %t/o2.trace
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -Xreg=2 -Xmopt=1 -tt14,0xb -s %t/r2.s %s > %t/r2.trace
// RUN: FileCheck --check-prefix=PIECES %s < %t/r2.trace
// The pieces are split off one at a time under the trace, all from one walk
// without it: the code is the same.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -Xreg=2 -Xmopt=1 -s %t/r2-plain.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -Xreg=2 -Xmopt=1 -tt14,0x8 -s %t/r2-traced.o %s > /dev/null
// RUN: cmp %t/r2-plain.o %t/r2-traced.o
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt14,0xd -td0x200 -s %t/full.s %s > %t/full.trace
// RUN: FileCheck --check-prefix=FULL %s < %t/full.trace
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O2 -td0x200" "-Xreg=2 -Xmopt=1" "-Xreg=1 -Xmopt=1" "-O1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O2 -td0x200: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -Xreg=1 -Xmopt=1: same
// RAN-NEXT: -O1: same

#include <stdio.h>

#define V(i) int v##i = p[i] * (i + 3) + n;
#define DECLS V(0) V(1) V(2) V(3) V(4) V(5) V(6) V(7) V(8) V(9) V(10) V(11) V(12) \
  V(13) V(14) V(15) V(16) V(17) V(18) V(19) V(20) V(21) V(22) V(23) V(24) V(25)
#define X(i) (v##i ^ j) +
#define INNER X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) \
  X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) 0
#define S(i) v##i +
#define SUM S(0) S(1) S(2) S(3) S(4) S(5) S(6) S(7) S(8) S(9) S(10) S(11) S(12) \
  S(13) S(14) S(15) S(16) S(17) S(18) S(19) S(20) S(21) S(22) S(23) S(24) S(25) 0

int ext(int x) { return x * 3 + 1; }

// Twenty-six values live through a loop nest: more than the registers.
// SPLIT:      (Partial) Spill of the LRs that are in the spill-list
// SPLIT:      <gra>: splitting specified BBs from LR:[[LR:[0-9]+]], tn[[TN:[0-9]+]]
// SPLIT:      <gra>: the new (split-off) LR for tn[[TN]] is LR:
// SPLIT:      Coloring piece LR{{[0-9]+}}, TN[[TN]], 4 bytes, {{.*}}is partial
// SPLIT-NEXT: SPILL: Insert  load of (4 bytes) TN[[TN]] at end of BB:{{[0-9]+}} (nest 0)
// FULL-NOT:   splitting specified
// FULL:       (Full) Spill of the LRs that are in the spill-list
// FULL-NOT:   Coloring piece
int work(int *p, int n) {
  DECLS
  int s = 0;
  for (int i = 0; i < n; ++i) {
    int t = s + i;
    for (int j = 0; j < 8; ++j) t += INNER;
    s = ext(t);
  }
  return s + SUM;
}

// x lives in two places the value never passes between: each is a range.
// PIECES:      Simple-to-Actual: 0 LRs modified
// PIECES:      Begin Simple-to-Actual LR splitting.
// PIECES-NEXT: <gra>: splitting specified BBs from LR:[[X:[0-9]+]], tn[[XTN:[0-9]+]]
// PIECES:      The Modified Input LR: LR[[X]], TN[[XTN]], {{.*}}(sym "x")
// PIECES-NEXT: The New (Result) LR: LR{{[0-9]+}}, TN[[XTN]], {{.*}}(sym "x")
// PIECES-NEXT: Simple-to-Actual: 1 LRs modified
int two(int *p, int n) {
  DECLS
  int x = p[1] * 5, s = 0;
  for (int i = 0; i < n; ++i) s += x * i;
  x = p[2] - n;
  for (int i = 0; i < n; ++i) s ^= x + i;
  return s + SUM;
}

// y lives in four pieces: the first three split off in the order of their
// blocks, the last stays in the range; each is coloured alone.
// PIECES:      The Original LR: LR[[Y:[0-9]+]], TN[[YTN:[0-9]+]], 4 bytes, 8 BBs: {{.*}}(sym "y")
// PIECES:      The New (Result) LR: LR[[Y1:[0-9]+]], TN[[YTN]], 4 bytes, 2 BBs: 1..2, {{.*}}(sym "y")
// PIECES:      The New (Result) LR: LR[[Y2:[0-9]+]], TN[[YTN]], 4 bytes, 2 BBs: 3..4, {{.*}}(sym "y")
// PIECES:      The Modified Input LR: LR[[Y]], TN[[YTN]], 4 bytes, 2 BBs: 7..8, {{.*}}(sym "y")
// PIECES-NEXT: The New (Result) LR: LR[[Y3:[0-9]+]], TN[[YTN]], 4 bytes, 2 BBs: 5..6, {{.*}}(sym "y")
// PIECES-NEXT: Simple-to-Actual: 1 LRs modified
int four(int *p, int n) {
  DECLS
  int y = p[1] * 5, s = 0;
  for (int i = 0; i < n; ++i) s += y * i;
  y = p[2] - n;
  for (int i = 0; i < n; ++i) s ^= y + i;
  y = p[3] + 7 * n;
  for (int i = 0; i < n; ++i) s -= y >> (i & 3);
  y = p[4] ^ n;
  for (int i = 0; i < n; ++i) s += y | i;
  return s + SUM;
}

int main(void) {
  int a[64];
  for (int i = 0; i < 64; ++i) a[i] = i * 7 - 30;
  printf("%d %d\n", work(a, 9), two(a, 9));
  printf("%d %d\n", work(a + 3, 21), two(a + 5, 30));
  printf("%d %d\n", four(a, 9), four(a + 7, 25));
  return 0;
}
