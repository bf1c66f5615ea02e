// A structure copied part by part moves the bytes of an array member one
// by one; four of them loaded from word-aligned places and stored, each
// only there, to word-aligned places become one word load and one word
// store. Not when a store between the loads may change a byte not yet
// read, when the bytes are not word-aligned (a structure of bytes), or
// when a loaded byte is used again. Every line must equal the reference
// build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
#include <stdio.h>

typedef struct { int x, y; int alive; unsigned char tag[8]; } P;
typedef struct Node { struct Node *next; P p; } Node;

static P bump(P p) {
  p.x += p.y;
  p.tag[p.x & 7]++;
  return p;
}
// The result comes back into n->p: its tag in two words.
__attribute__((noinline)) void step(Node *n) { n->p = bump(n->p); }
// CHECK-LABEL: .step:
// CHECK-NOT:   lbz {{%r[0-9]+}},{{[0-9]+}}(%sp)
// CHECK:       .size .step

// A store between the loads (through a pointer to the third byte): the
// third byte is read after it.
typedef struct { int a; unsigned char t[4]; } B;
__attribute__((noinline)) void store_between(B *d, B *s, unsigned char *q) {
  unsigned char a = s->t[0], b = s->t[1];
  *q = 7;
  unsigned char c = s->t[2], e = s->t[3];
  d->t[0] = a; d->t[1] = b; d->t[2] = c; d->t[3] = e;
}

// Bytes only: no word alignment to count on.
typedef struct { unsigned char k, m[4]; } C;
static C pass_c(C c) { c.m[c.k & 3] ^= 0x5a; return c; }
__attribute__((noinline)) void bytes_only(C *d, const C *s) { *d = pass_c(*s); }
// CHECK-LABEL: .bytes_only:
// CHECK-NOT:   stw
// CHECK:       .size .bytes_only

// A loaded byte used twice.
__attribute__((noinline)) int used_again(B *d, const B *s) {
  unsigned char a = s->t[0], b = s->t[1], c = s->t[2], e = s->t[3];
  d->t[0] = a; d->t[1] = b; d->t[2] = c; d->t[3] = e;
  return a * 3 + e;
}

int main(void) {
  static Node n = {0, {5, 3, 1, {0, 1, 2, 254, 255, 128, 127, 9}}};
  for (int r = 0; r < 20; r++) {
    step(&n);
    printf("step %d %d:", n.p.x, n.p.y);
    for (int i = 0; i < 8; i++) printf(" %d", n.p.tag[i]);
    printf("\n");
  }
  B s = {1, {200, 201, 202, 203}}, d = {0, {0, 0, 0, 0}};
  store_between(&d, &s, &s.t[2]);
  printf("between %d %d %d %d / %d\n", d.t[0], d.t[1], d.t[2], d.t[3], s.t[2]);
  C c = {6, {1, 2, 3, 4}}, e;
  bytes_only(&e, &c);
  printf("bytes %d %d %d %d %d\n", e.k, e.m[0], e.m[1], e.m[2], e.m[3]);
  B u = {0, {0, 0, 0, 0}};
  printf("again %d:", used_again(&u, &s));
  for (int i = 0; i < 4; i++) printf(" %d", u.t[i]);
  printf("\n");
  return 0;
}
