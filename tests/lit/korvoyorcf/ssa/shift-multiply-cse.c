// A shift left and a multiply by the same power of two are one value: the
// folding gives both the rotate-and-mask form, and the common
// subexpressions see two rotates of one value with equal fields as equal
// (before, rotates stayed apart and i << 2 and i * 4 were computed twice).
// The same holds when the add/multiply simplification rebuilds two trees
// that share a product (2 * i + 1 and 2 * i + 2).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tc165 -s %t165.s %s
// RUN: FileCheck %s < %t165.s

int h(int, int);
int shift_and_multiply(int i) { return h((i << 2) + 1, i * 4 - 3); }
// CHECK-LABEL: shift_and_multiply:
// CHECK:       rlwinm {{.*}},2,0,29
// CHECK-NOT:   rlwinm
// CHECK:       bl .h

int two_trees(int i) { return h(2 * i + 1, 2 * i + 2); }
// CHECK-LABEL: two_trees:
// CHECK:       rlwinm {{.*}},1,0,30
// CHECK-NOT:   rlwinm
// CHECK:       bl .h

// The heap's sift-down: after the global optimiser (-tc165) the test of
// l + 1 reads 2 * i + 1 itself and the rebuilt 2 * i + 2 shares i * 2.
int heap[64], hn;
int sift(int i) {
  for (;;) {
    int l = 2 * i + 1, m = i;
    if (l < hn && heap[l] < heap[m]) m = l;
    if (l + 1 < hn && heap[l + 1] < heap[m]) m = l + 1;
    if (m == i) return i;
    int t = heap[m]; heap[m] = heap[i]; heap[i] = t; i = m;
  }
}
// CHECK-LABEL: sift:
// CHECK:       rlwinm {{.*}},1,0,30
// CHECK-NOT:   rlwinm {{.*}},1,0,30
// CHECK:       bclr
