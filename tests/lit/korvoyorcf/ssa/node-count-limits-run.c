// The size limits of the steps (from 5000 nodes on make_true_ssa and
// unify_phi_nodes do nothing; from 10000 the memory arc step) count
// instruction nodes only: the phis, literals and block nodes of a routine
// with a few hundred instructions and many loops (the sorts' main below,
// over 5000 numbered nodes of all kinds) leave its copies renamed, so the
// copies of an unrolled loop read one pointer at displacements 0, 4, 8 and
// 12 and step it once. The program prints what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x1 -s %t/o2.s %s > %t/trace
// RUN: FileCheck --check-prefix=TRACE %s < %t/trace
// RUN: FileCheck %s < %t/o2.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same

// TRACE:     main PASS 3/
// TRACE-NOT: main PASS 4/
// TRACE:     make_true_ssa
// TRACE:     main PASS 4/

// CHECK-LABEL: {{^}}.main:
// CHECK:       lwa [[V:%r[0-9]+]],4([[P:%r[0-9]+]])
// CHECK-NEXT:  stw [[V]],4([[Q:%r[0-9]+]])
// CHECK-NEXT:  lwa [[V]],8([[P]])
// CHECK-NEXT:  stw [[V]],8([[Q]])
// CHECK-NEXT:  lwa [[V]],12([[P]])
// CHECK-NEXT:  addi [[P]],[[P]],16
// CHECK-NEXT:  stw [[V]],12([[Q]])
// CHECK-NEXT:  addi [[Q]],[[Q]],16

#include <stdio.h>
#define N 2000
static int a[N], b[N], tmp[N];
static unsigned seed = 12345;
static unsigned rnd(void) { seed = seed * 1103515245u + 12345u; return seed >> 8; }
static void quick(int *v, int lo, int hi) {
  while (lo < hi) {
    int p = v[(lo + hi) / 2], i = lo, j = hi;
    while (i <= j) {
      while (v[i] < p) i++;
      while (v[j] > p) j--;
      if (i <= j) { int t = v[i]; v[i] = v[j]; v[j] = t; i++; j--; }
    }
    if (j - lo < hi - i) { quick(v, lo, j); lo = i; } else { quick(v, i, hi); hi = j; }
  }
}
static void merge_sort(int *v, int n) {
  for (int w = 1; w < n; w *= 2) {
    for (int lo = 0; lo < n; lo += 2 * w) {
      int mid = lo + w < n ? lo + w : n, hi = lo + 2 * w < n ? lo + 2 * w : n;
      int i = lo, j = mid, k = lo;
      while (i < mid && j < hi) tmp[k++] = v[i] <= v[j] ? v[i++] : v[j++];
      while (i < mid) tmp[k++] = v[i++];
      while (j < hi) tmp[k++] = v[j++];
    }
    for (int i = 0; i < n; i++) v[i] = tmp[i];
  }
}
static void sift(int *v, int i, int n) {
  for (;;) {
    int l = 2 * i + 1, m = i;
    if (l < n && v[l] > v[m]) m = l;
    if (l + 1 < n && v[l + 1] > v[m]) m = l + 1;
    if (m == i) return;
    int t = v[i]; v[i] = v[m]; v[m] = t; i = m;
  }
}
static void heap_sort(int *v, int n) {
  for (int i = n / 2 - 1; i >= 0; i--) sift(v, i, n);
  for (int e = n - 1; e > 0; e--) { int t = v[0]; v[0] = v[e]; v[e] = t; sift(v, 0, e); }
}
static unsigned check(const int *v, int n) {
  unsigned h = 0;
  for (int i = 0; i < n; i++) { if (i && v[i - 1] > v[i]) return 0; h = h * 31 + (unsigned)v[i]; }
  return h;
}
int main(void) {
  unsigned h = 0;
  for (int r = 0; r < 2; r++) {
    for (int i = 0; i < N; i++) a[i] = (int)(rnd() % 100000) - 50000;
    for (int i = 0; i < N; i++) b[i] = a[i];
    quick(b, 0, N - 1); h ^= check(b, N);
    for (int i = 0; i < N; i++) b[i] = a[i];
    merge_sort(b, N); h ^= check(b, N) * 3;
    for (int i = 0; i < N; i++) b[i] = a[i];
    heap_sort(b, N); h ^= check(b, N) * 7;
  }
  printf("sort %u\n", h);
  return 0;
}
