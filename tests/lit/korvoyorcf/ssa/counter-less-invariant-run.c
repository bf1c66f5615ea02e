// A counter less a loop invariant (d[o - dist] of a compressor's copy
// from dist bytes back) is an induction variable of its own, started
// before the loop and stepped as the counter is: the subtract leaves the
// loop, and an access through it walks (the copy's two accesses then share
// one step). The forms run overlapping, unsigned with the difference
// wrapping under a mask, beside an access of the counter itself, at the
// ends of int and counting down; an invariant less the counter is left
// alone. Against the reference build at every level.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in -O0 -O1 -O2 -O3 -Os; do \
// RUN:   KORVO_E2E_CFLAGS=$o KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s

// RAN: -O0: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Os: same
#include <limits.h>
#include <stdio.h>

#define N __attribute__((noinline))

static unsigned char out[256];
static int tab[64];

// A compressor's copy from dist bytes back, overlapping when dist < l:
// a load, a store, the walk's step, o's own step (read after the loop).
// CHECK-LABEL: .copy_back:
// CHECK: mtctr
// CHECK-NEXT: subf
// CHECK-NEXT: [[LOOP:\.\.L\.[0-9]+]]:
// CHECK-NEXT: lbz
// CHECK-NEXT: addi
// CHECK-NEXT: stbx
// CHECK-NEXT: addi
// CHECK-NEXT: bdnz 0, [[LOOP]]
N int copy_back(unsigned char *d, int o, int dist, int l) {
  for (int k = 0; k < l; k++, o++) d[o] = d[o - dist];
  return o;
}
// Unsigned: the difference wraps, the mask keeps the index in range.
N unsigned masked(unsigned from, unsigned n, unsigned off) {
  unsigned s = 0;
  for (unsigned i = from; i < n; i++) s = s * 3 + (unsigned)tab[(i - off) & 63];
  return s;
}
// Two accesses, i - k and i, and the difference itself used.
N long diffs(const int *a, int n, int k) {
  long s = 0;
  for (int i = k; i < n; i++) s += a[i - k] * 2 + a[i] + (i - k);
  return s;
}
// At the ends of int: i - k stays in range though k is far below.
// CHECK-LABEL: .far:
// CHECK: [[LOOP:\.\.L\.[0-9]+]]:
// CHECK-NEXT: srawi
// CHECK-NEXT: addi
// CHECK-NEXT: add
// CHECK-NEXT: bdnz 0, [[LOOP]]
N long far(int lo, int hi, int k) {
  long s = 0;
  for (int i = lo; i < hi; i++) s += (i - k) >> 20;
  return s;
}
// Counting down.
N int down(const int *a, int n, int k) {
  int s = 0;
  for (int i = n; i > k; i--) s = s * 5 + a[i - k - 1];
  return s;
}
// An invariant less the counter steps the other way.
N int mirror(const int *a, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s = s * 7 + a[n - 1 - i];
  return s;
}

int main(void) {
  for (int k = 0; k < 64; k++) tab[k] = k * k - 9 * k;
  long t = 0;
  for (int dist = 1; dist < 9; dist++)
    for (int l = 0; l < 20; l += 3) {
      for (int k = 0; k < 256; k++) out[k] = (unsigned char)(k * 5 + 1);
      int o = copy_back(out, 40 + dist, dist, l);
      for (int k = 0; k < 80; k++) t = t * 31 + out[k];
      t += o;
    }
  printf("copy %ld\n", t);
  static const unsigned offs[] = {0, 1, 63, 64, 0x7fffffffu, 0x80000000u, 0xfffffff0u, 0xffffffffu};
  unsigned u = 0;
  for (int a = 0; a < 8; a++) u = u * 17 + masked(0, 100, offs[a]) + masked(0xffffffc0u, 0xffffffffu, offs[a]);
  printf("masked %u\n", u);
  t = 0;
  for (int k = 0; k < 12; k += 5) t = t * 7 + diffs(tab, 64, k) + down(tab, 64, k) + mirror(tab, 64 - k);
  t = t * 7 + far(0, 1000, INT_MIN + 1000) + far(-1000, 0, INT_MAX - 1000) + far(5, 5, 0) + far(INT_MAX - 10, INT_MAX, -1);
  printf("rest %ld\n", t);
  return 0;
}
