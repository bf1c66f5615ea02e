// A C routine's IL is given back once its tree is made, before its back
// end runs. What later routines and the end of the unit take from an
// earlier one must not come from that IL: calls of earlier routines with
// structures by value, local statics that point at each other, at
// strings, at labels and at arrays keep their data; a static routine whose
// code waits for the end of the unit, an old-style definition, a
// variable-length array and a statement expression keep their code. Run
// at each level and diffed with the reference build, also with -g.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in -O0 -O1 -O2 "-O0 -g" "-O2 -g"; do \
// RUN:   KORVO_E2E_CFLAGS="$o" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O0: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O0 -g: same
// RAN-NEXT: -O2 -g: same

#include <stdio.h>

struct big { int v[64]; };

struct big make(int k) {
  struct big b;
  for (int i = 0; i < 64; i++) b.v[i] = k * i;
  return b;
}

int copy_sum(int k) {
  struct big a = make(k), b;
  b = a;
  int s = 0;
  for (int i = 0; i < 64; i++) s += b.v[i];
  return s;
}

struct link { int a; const char *s; int *q; };

int statics(void) {
  static int n = 5;
  static int arr[4] = {1, 2, 3, 4};
  static int *pa = &arr[2];
  static const char *names[] = {"alpha", "beta", "gamma"};
  static struct link l = {7, "seven", &n};
  static int lit[] = {9, 8, 7};
  n += *pa + l.a + lit[1];
  int len = 0;
  for (const char *c = names[n % 3]; *c; c++) len++;
  return n + len + *l.q + l.s[1];
}

int dispatch(int k) {
  static void *table[] = {&&zero, &&one, &&two};
  goto *table[k % 3];
zero:
  return 10;
one:
  return 11;
two:
  return 12;
}

static int waits(int x) {
  static int seen;
  seen += x;
  return seen;
}

int vla(int n) {
  int a[n];
  for (int i = 0; i < n; i++) a[i] = i * i;
  int s = ({
    int t = 0;
    for (int i = 0; i < n; i++) t += a[i];
    t;
  });
  return s + (int)sizeof a;
}

int old_style(a, b) int a; char b; { return a * 10 + b; }

int main(void) {
  int t = 0;
  for (int i = 0; i < 3; i++) t += statics() + dispatch(i) + vla(i + 1) + waits(i) + copy_sum(i);
  printf("%d %d\n", t, old_style(2, 3));
  return 0;
}
