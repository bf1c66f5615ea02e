// Member paths at -O2: accesses to different members of one structure type
// are independent, but not an array reached through a pointer member (it
// may point into the structure), union members that overlap, or members of
// elements of one array of structures that turn out to be the same element.
// The values must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
#include <stdio.h>
#include <string.h>

typedef struct { int n; int d[8]; int *p; } Big;
typedef union { struct { int n; int d[3]; } s; int all[4]; } U;

__attribute__((noinline)) int pointer_member(Big *x, int k) {
  int s = 0;
  for (int i = 0; i < k; i++) {
    x->p[0] += 2;  // x->p is &x->n
    s += x->n;
  }
  return s;
}

__attribute__((noinline)) int union_member(U *u, int k) {
  int s = 0;
  for (int i = 0; i < k; i++) {
    u->all[i & 1] += 3;
    s += u->s.n;
  }
  return s;
}

__attribute__((noinline)) int elements(Big *a, int i, int j, int k) {
  int s = 0;
  for (int r = 0; r < k; r++) {
    a[j].n += 5;
    s += a[i].n + a[i].d[r & 7];
  }
  return s;
}

__attribute__((noinline)) int counted(Big *x) {
  for (int i = 0; i < x->n; i++) x->d[i] = x->d[i] * 3 + i;
  int s = 0;
  for (int i = 0; i < 8; i++) s += x->d[i];
  return s;
}

int main(void) {
  Big b;
  memset(&b, 0, sizeof b);
  b.p = &b.n;
  printf("%d\n", pointer_member(&b, 5));
  U u;
  memset(&u, 0, sizeof u);
  printf("%d\n", union_member(&u, 6));
  Big a[3];
  memset(a, 0, sizeof a);
  for (int i = 0; i < 8; i++) a[1].d[i] = i;
  printf("%d %d\n", elements(a, 1, 1, 4), elements(a, 1, 2, 4));
  b.n = 6;
  for (int i = 0; i < 8; i++) b.d[i] = i;
  printf("%d\n", counted(&b));
  return 0;
}
