// Counters stepped in one arm of a loop (a merge of two runs) whose
// elements are read before the step and again in the arm: at -O2 each
// counter's accesses share one walk that starts at the extended offset
// (through a pointer into the middle of an array with negative indexes,
// and unsigned counters too), and the element read again in the arm is
// the one read in the header. A store between the two reads, to the
// element read or to another through the same pointer, is seen. Every
// line must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
#include <stdio.h>

#define N 40
static int data[N], out[2 * N];

// The merge of v[lo..mid) and v[mid..hi): two loads from walks, no
// indexed load with its extension, no second load of an element.
// CHECK-LABEL: .merge:
// CHECK:       ..L.[[LOOP:[0-9]+]]:
// CHECK-NOT:   lwax
// CHECK:       lwa {{%r[0-9]+}},0(
// CHECK-NEXT:  lwa {{%r[0-9]+}},0(
// CHECK-NOT:   lwa
// CHECK:       stw
// CHECK-NOT:   lwa
// CHECK:       {{blt|bgt}} 0, ..L.[[LOOP]]
__attribute__((noinline)) int merge(const int *v, int lo, int mid, int hi, int *dst) {
  int i = lo, j = mid, k = 0;
  while (i < mid && j < hi) dst[k++] = v[i] <= v[j] ? v[i++] : v[j++];
  while (i < mid) dst[k++] = v[i++];
  while (j < hi) dst[k++] = v[j++];
  return k;
}

__attribute__((noinline)) unsigned umerge(const int *v, unsigned lo, unsigned mid, unsigned hi) {
  unsigned i = lo, j = mid, h = 0;
  while (i < mid && j < hi) h = h * 33 + (unsigned)(v[i] < v[j] ? v[i++] : v[j++]);
  return h;
}

// The arm stores to the element it reads again, or to its neighbour.
__attribute__((noinline)) int store_between(int *v, int lo, int hi, int far) {
  int s = 0, i = lo;
  while (i < hi) {
    int a = v[i];
    if (a & 1) {
      v[i] = a + 7;
      s += v[i];
      i++;
    } else {
      v[i + far] = a - 3;
      s += v[i] * 2;
      i += 2;
    }
  }
  return s;
}

int main(void) {
  for (int i = 0; i < N; i++) data[i] = (i * 37 + 11) % 23 - 11;
  // Two sorted runs around the middle of the array, read with negative
  // indexes from a pointer at its middle.
  for (int i = 0; i < N / 2; i++) data[i] = i * 3 - 40;
  for (int i = N / 2; i < N; i++) data[i] = (i - N / 2) * 5 - 42;
  const int *mid = data + N / 2;
  int k = merge(mid, -N / 2, 0, N / 2, out);
  unsigned h = 0;
  for (int i = 0; i < k; i++) h = h * 31 + (unsigned)out[i];
  printf("merge %d %u\n", k, h);
  printf("merge part %d\n", merge(mid, -5, -2, 3, out + N));
  printf("umerge %u %u\n", umerge(data, 0, N / 2, N), umerge(data, 3, 9, 30));
  for (int i = 0; i < N; i++) data[i] = (i * 13) % 17 - 8;
  printf("store %d", store_between(data + N / 2, -N / 2, N / 2 - 2, 1));
  printf(" %d", store_between(data + 10, -8, 20, -1));
  for (int i = 0; i < N; i++) printf(" %d", data[i]);
  printf("\n");
  return 0;
}
