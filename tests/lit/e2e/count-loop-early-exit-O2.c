// A counted loop that other tests can leave before its latch keeps the
// count register for the latch's test (mtctr before it, bdnz closing it)
// and its other exits as compares. Every exit must come out: on the first
// trip, on the last, never, with no trip at all; values that step with the
// loop must be right after each exit (an early exit leaves the count
// unused: nothing after the loop may be derived from it). Every line must
// equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O0 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O0
// RUN: diff %t.ref %t.O0
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
#include <stdio.h>

// A search: the index after the loop is where it stopped, or n.
__attribute__((noinline)) int find(const int *a, int n, int x) {
  int i;
  for (i = 0; i < n; i++)
    if (a[i] == x) break;
  return i;
}
// CHECK-LABEL: .find:
// CHECK:       mtctr
// CHECK:       ..L.[[LOOP:[0-9]+]]:
// CHECK:       beq
// CHECK:       bdnz 0, ..L.[[LOOP]]
// CHECK:       .size .find

// A constant count with an early exit; the pointer and the sum that step
// with the loop are read after it.
static int tail;
__attribute__((noinline)) int sum_to_zero(const char *s) {
  int sum = 0, i;
  const char *p = s;
  for (i = 0; i < 12; i++, p++) {
    if (*p == 0) break;
    sum += *p;
  }
  tail = (int)(p - s);
  return sum * 100 + i;
}
// CHECK-LABEL: .sum_to_zero:
// CHECK:       addi {{%r[0-9]+}},0,12
// CHECK:       mtctr
// CHECK:       bdnz
// CHECK:       .size .sum_to_zero

// Two legs of && (bignum's inner loop): the second counts, the first
// leaves early; the index the first leg steps is read after the loop.
static unsigned long long t[16];
__attribute__((noinline)) int mac(const unsigned *x, const unsigned *y, int m, int n) {
  int last = 0;
  for (int i = 0; i < n; i++) {
    int j;
    for (j = 0; j < m && i + j < n; j++) t[i + j] += (unsigned long long)x[i] * y[j];
    last = last * 10 + j;
  }
  return last;
}
// CHECK-LABEL: .mac:
// CHECK:       mtctr
// CHECK:       ..L.[[INNER:[0-9]+]]:
// CHECK:       bge
// CHECK:       bdnz 0, ..L.[[INNER]]
// CHECK:       .size .mac

// Counting down, left early by a test on the element.
__attribute__((noinline)) int last_negative(const int *a, int n) {
  int i;
  for (i = n - 1; i >= 0; i--)
    if (a[i] < 0) break;
  return i;
}

// A side exit that returns from inside the loop.
__attribute__((noinline)) int first_over(const int *a, int n, int limit) {
  for (int i = 0; i < n; i++)
    if (a[i] > limit) return i * 10 + 1;
  return -1;
}

int main(void) {
  static const int a[] = {5, -3, 7, 9, -1, 2};
  for (int x = -3; x <= 10; x += 1) printf("find %d: %d %d %d\n", x, find(a, 6, x), find(a, 3, x), find(a, 0, x));
  static const char *const s[] = {"", "a", "hello", "abcdefghijkl", "abcdefghijklmnop", "abcdefghijk"};
  for (unsigned k = 0; k < sizeof s / sizeof s[0]; k++) {
    int r = sum_to_zero(s[k]);
    printf("sum %d tail %d\n", r, tail);
  }
  static const unsigned x[] = {1, 2, 3, 4, 5}, y[] = {10, 20, 30, 40};
  static const int mn[][2] = {{0, 4}, {3, 4}, {4, 3}, {4, 1}, {1, 5}, {4, 0}, {2, 2}};
  for (unsigned k = 0; k < sizeof mn / sizeof mn[0]; k++) printf("mac %d\n", mac(x, y, mn[k][0], mn[k][1]));
  for (int k = 0; k < 8; k++) printf("t%d %llu\n", k, t[k]);
  for (int n = 0; n <= 6; n++) printf("last_negative %d %d\n", n, last_negative(a, n));
  for (int lim = 0; lim <= 9; lim += 3) printf("first_over %d %d %d\n", first_over(a, 6, lim), first_over(a, 1, lim), first_over(a, 0, lim));
  return 0;
}
