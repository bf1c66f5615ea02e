// Loops whose condition is a short-circuit && or || (or a negation of one)
// are guarded by the whole condition and test it again at their bottom.
// Each leg must be evaluated as often as the source says (the legs have
// side effects), every trip count (none, stopped by either leg, several)
// must come out, and a pointer that only the guard makes valid must not be
// read before it. The invariant x[i] is read once before the inner loop
// (the body now runs on every pass): the loop reads only y[j]. Every line
// must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O0 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O0
// RUN: diff %t.ref %t.O0
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
#include <stdio.h>

static int evals;

static int leg(int v) { evals++; return v; }

// Both legs with side effects: the count of evaluations shows a leg
// evaluated twice or skipped.
__attribute__((noinline)) int find(const char *s, int n, char c) {
  int k = 0;
  while (n-- > 0 && *s++ != c) k++;
  return k * 100 + n;
}

__attribute__((noinline)) int either(const int *a, int n, const int *b, int m) {
  int i = 0, j = 0, s = 0;
  while ((i < n && a[i] > 0) || (j < m && b[j] < 0)) {
    if (i < n && a[i] > 0) s += a[i++];
    else s -= b[j++];
  }
  return s * 1000 + i * 10 + j;
}

__attribute__((noinline)) int neither(const int *a, int n) {
  int i = 0;
  while (!(i >= n || a[i] == 0)) i++;
  return i;
}

// Calls in a condition keep the test at the top alone.
__attribute__((noinline)) int counted(int n, int stop) {
  int i = 0;
  for (; i < n && leg(i) != stop; i++) {}
  return i;
}

// x->d[i] is read only when the inner loop is entered: called with x null
// and m 0. A Big holds no unsigned long long: the stores to t leave x->d[i]
// as it was.
typedef struct { int n; unsigned d[4]; } Big;
static unsigned long long t[16];
__attribute__((noinline)) void mac(const Big *x, const unsigned *y, int m, int n) {
  for (int i = 0; i < n; i++)
    for (int j = 0; j < m && i + j < n; j++) t[i + j] += (unsigned long long)x->d[i] * y[j];
}
// CHECK-LABEL: .mac:
// CHECK:       lwz {{%r[0-9]+}},4(
// CHECK-NEXT:  mtctr
// CHECK-NEXT:  ..L.[[LOOP:[0-9]+]]:
// CHECK-NOT:   ,4(
// CHECK:       bdnz 0, ..L.[[LOOP]]

int main(void) {
  static const struct { const char *s; int n; char c; } f[] = {
      {"abc", 0, 'a'}, {"abc", 3, 'a'}, {"abc", 3, 'c'}, {"abc", 3, 'z'}, {"abcabc", 5, 'c'}};
  for (unsigned k = 0; k < sizeof f / sizeof f[0]; k++) printf("find %d\n", find(f[k].s, f[k].n, f[k].c));
  static const int a[] = {3, 4, 0, 5}, b[] = {-1, -2, 7}, z[] = {0};
  printf("either %d %d %d %d\n", either(a, 4, b, 3), either(a, 0, b, 3), either(z, 1, z, 1), either(a, 2, b, 0));
  printf("neither %d %d %d\n", neither(a, 4), neither(a, 0), neither(a, 1));
  for (int stop = 0; stop < 4; stop++) {
    evals = 0;
    int r = counted(3, stop);
    printf("counted %d evals %d\n", r, evals);
  }
  static const Big x = {4, {1, 2, 3, 4}};
  static const unsigned y[] = {10, 20, 30};
  mac(0, y, 0, 4);
  mac(&x, y, 3, 4);
  mac(&x, y, 2, 3);
  for (int k = 0; k < 8; k++) printf("t%d %llu\n", k, t[k]);
  return 0;
}
