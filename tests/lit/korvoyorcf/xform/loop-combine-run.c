// Loop combining: a compare of two arrays of shorts in which 2 counts as
// 0 runs a word loop while both arrays are word-aligned. Behaviour kept:
// aligned and misaligned starts, differences at every position of a
// word and of a pass, elements 0 and 2 mixed in equal words, negative
// elements, bounds below, at and above sixteen, under qemu against the
// reference build. Not combined: another constant than 2, a seventh
// statement, x read after the loop (it would keep its value from before the
// element loop when the word loop reached the end).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O1 -Xreg=2 -Xxopt=2 -Xunroll=1 -tt4,0x20 -s %t/a.s %s > %t/trace
// RUN: FileCheck --check-prefix=TRACE %s < %t/trace
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O1 -Xreg=2 -Xxopt=2 -Xunroll=1" "-O1 -Xreg=2 -Xmopt=1 -Xxopt=2 -Xunroll=4" "-O1 -Xreg=2 -Xxopt=1 -Xunroll=1"; do \
// RUN:   sh -c "KORVO_RUN_TIMEOUT=60 KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; \
// RUN: done > %t/runs
// RUN: FileCheck %s < %t/runs
// CHECK: -O1 -Xreg=2 -Xxopt=2 -Xunroll=1: same
// CHECK-NEXT: -O1 -Xreg=2 -Xmopt=1 -Xxopt=2 -Xunroll=4: same
// CHECK-NEXT: -O1 -Xreg=2 -Xxopt=1 -Xunroll=1: same
// Only the first function's loop is combined.
// TRACE-COUNT-1: transformed loop
// TRACE-NOT: transformed loop
#include <stdio.h>

int first_difference(const short *a, const short *b, int n) {
  int i = 0, x, y;
  while (i < n) {
    x = a[i];
    y = b[i];
    if (x == 2) x = 0;
    if (y == 2) y = 0;
    if (x != y) goto differ;
    i = i + 1;
  }
  return -1;
differ:
  return i;
}

int other_constant(const short *a, const short *b, int n) {
  int i = 0, x, y;
  while (i < n) {
    x = a[i];
    y = b[i];
    if (x == 3) x = 0;
    if (y == 3) y = 0;
    if (x != y) goto differ;
    i = i + 1;
  }
  return -1;
differ:
  return i;
}

int seventh_statement(const short *a, const short *b, int n, int *count) {
  int i = 0, x, y;
  while (i < n) {
    x = a[i];
    y = b[i];
    if (x == 2) x = 0;
    if (y == 2) y = 0;
    if (x != y) goto differ;
    *count += 1;
    i = i + 1;
  }
  return -1;
differ:
  return i;
}

int x_after(const short *a, const short *b, int n) {
  int i = 0, x = 77, y = 0;
  while (i < n) {
    x = a[i];
    y = b[i];
    if (y == 2) y = 0;
    if (x == 2) x = 0;
    if (x != y) goto differ;
    i = i + 1;
  }
  return x * 1000 + i;
differ:
  return -i;
}

static short a[200], b[200];

static void fill(int n) {
  for (int i = 0; i < n; ++i) {
    a[i] = (short)((i * 7) % 5 == 0 ? 2 : (i % 3 == 0 ? 0 : i - 50));
    b[i] = a[i] == 2 ? 0 : a[i] == 0 ? 2 : a[i];
  }
}

int main(void) {
  static const int lengths[] = {0, 1, 15, 16, 17, 31, 32, 33, 100, 160};
  for (unsigned l = 0; l < sizeof lengths / sizeof lengths[0]; ++l) {
    int n = lengths[l];
    for (int start = 0; start < 3; ++start) {
      fill(200);
      int m = n - start < 0 ? 0 : n - start;
      printf("n=%d s=%d equal %d %d %d", n, start, first_difference(a + start, b + start, m),
             other_constant(a + start, b + start, m), x_after(a + start, b + start, m));
      int count = 0;
      printf(" %d/%d", seventh_statement(a + start, b + start, m, &count), count);
      for (int at = 0; at < m; at += 5) {
        short saved = b[start + at];
        b[start + at] = (short)(saved == 7 ? 8 : 7);
        printf(" %d", first_difference(a + start, b + start, m));
        b[start + at] = saved;
      }
      printf("\n");
    }
  }
  /* Differences hidden behind the 0/2 mapping at every position of a word. */
  fill(64);
  for (int at = 0; at < 64; ++at) {
    short saved = a[at];
    a[at] = -2;
    printf("%d%c", first_difference(a, b, 64), at % 16 == 15 ? '\n' : ' ');
    a[at] = saved;
  }
  return 0;
}
