// Address-of and dereference pairs are dropped before the IR builder:
// &*p is p (without reading *p, so a null p is fine) and *&x is x (also as
// an assignment target, a member base, through a comma and with a call in
// the pointer).  The values must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

struct S { int a; double d; int arr[3]; };

static int calls;
int *pick(int *p) { ++calls; return p; }

int main(void) {
  int x = 5, y[4] = {1, 2, 3, 4};
  int *p = &x, *none = 0;
  struct S s = {7, 2.5, {8, 9, 10}}, *ps = &s;
  *&x = 11;
  *&*&y[2] += 30;
  (*&s).a += x;
  int *q = &*p;
  int *r = &*none;
  int *t = &*pick(&y[1]);
  double *pd = &*&s.d;
  int v = *&*q + *&y[2] + (*&ps)->arr[2] + (&*ps)->a;
  int w = *&(calls++, y)[3];
  printf("%d %d %d %d\n", x, y[2], s.a, v);
  printf("%d %d %d %d %g %d\n", q == p, r == 0, *t, calls, *pd, w);
  return 0;
}
