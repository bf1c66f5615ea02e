// Accesses of named arrays at -O2 through routines inlined with the array
// as their pointer: the sign extension of a shifted index is dropped when
// the access starts at the array itself (an access inside it is at a
// non-negative offset), kept for a pointer into the middle read with
// negative indexes, and the index -1 plus one still reads the first
// element (also where l + 1 is at hand and becomes the index). Every
// line must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
#include <stdio.h>

#define N 64
static int h[N], w[N];
static short s[N];

static void sift(int *v, int i, int n) {
  for (;;) {
    int l = 2 * i + 1, m = i;
    if (l < n && v[l] > v[m]) m = l;
    if (l + 1 < n && v[l + 1] > v[m]) m = l + 1;
    if (m == i) return;
    int t = v[i]; v[i] = v[m]; v[m] = t; i = m;
  }
}

// CHECK-LABEL: .heap:
// CHECK-NOT:   extsw
// CHECK:       .size .heap
__attribute__((noinline)) void heap(int n) {
  for (int i = n / 2 - 1; i >= 0; i--) sift(h, i, n);
  for (int e = n - 1; e > 0; e--) { int t = h[0]; h[0] = h[e]; h[e] = t; sift(h, 0, e); }
}

static int around(int *v, int k) { return v[k] * 3 + v[-k - 1]; }

__attribute__((noinline)) int middle(int k) { return around(w + N / 2, k) + around(w + N / 2, -k); }

static int next_of(int *v, int l) { return v[l + 1]; }

__attribute__((noinline)) int from_minus_one(int l) { return next_of(w, l) + next_of(w, 2 * l + 1); }

// The sum l + 1 is at hand: w[l + 1] is read at its shifted index, with
// no zero extension of the table's start plus the shifted l.
// CHECK-LABEL: .next_positive:
// CHECK:       addi [[L1:%r[0-9]+]],{{%r[0-9]+}},1
// CHECK:       rlwinm [[X:%r[0-9]+]],[[L1]],2,0,29
// CHECK-NOT:   {{^}}	add{{[[:space:]]}}
// CHECK:       lwax {{%r[0-9]+}},{{%r[0-9]+}},[[X]]
// CHECK:       .size .next_positive
__attribute__((noinline)) int next_positive(int l, int n) { return l + 1 < n && w[l + 1] >= 0 ? l + 1 : -7; }

static int halves(short *p, int i) { return p[i] - p[i ^ 1]; }

__attribute__((noinline)) int half_table(int n) {
  int t = 0;
  for (int i = 0; i < n; i++) t += halves(s, i) * (i + 1);
  return t;
}

int main(void) {
  unsigned r = 7;
  for (int i = 0; i < N; i++) {
    r = r * 1103515245u + 12345u;
    h[i] = (int)(r >> 9) % 1000 - 500;
    w[i] = i * i - 40 * i;
    s[i] = (short)(r >> 5);
  }
  heap(N);
  for (int i = 0; i < N; i += 7) printf("%d ", h[i]);
  printf("\n");
  for (int k = -3; k < 4; k++) printf("middle %d %d\n", k, middle(k));
  printf("minus one %d %d\n", from_minus_one(-1), from_minus_one(5));
  printf("next %d %d %d\n", next_positive(-1, N), next_positive(40, N), next_positive(N - 1, N));
  printf("halves %d\n", half_table(N));
  return 0;
}
