// Small structures (no padding) copied member by member at -O2: an array member of
// bytes or halfwords moves in the widest units the member's place allows
// (the structure's alignment at its start, its offset inside), smaller
// units for the rest; bytes of a structure aligned to 1 stay bytes. Every
// line must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
#include <stdio.h>
#include <string.h>

typedef struct { int a; unsigned char t[2]; short s; } Q;   // t: one halfword
typedef struct { short h; char c[3]; char z; } R;          // c: halfword, byte
typedef struct { char k; char m[5]; } S;                    // aligned to 1: bytes
typedef struct { int a; short h[2]; } T;                    // h: one word
typedef struct { int a; signed char u[3]; char w; } V;     // u: halfword, byte
typedef struct { short z; struct { char p[2]; } in; } U;    // p at offset 2: halfword

// CHECK-LABEL: .copy_q:
// CHECK-NOT:   lbz
// CHECK:       .size .copy_q
__attribute__((noinline)) void copy_q(Q *x, const Q *y) { *x = *y; }
// CHECK-LABEL: .copy_r:
// CHECK:       lhz
// CHECK:       .size .copy_r
__attribute__((noinline)) void copy_r(R *x, const R *y) { *x = *y; }
__attribute__((noinline)) void copy_s(S *x, const S *y) { *x = *y; }
// CHECK-LABEL: .copy_t:
// CHECK-NOT:   lha
// CHECK:       .size .copy_t
__attribute__((noinline)) void copy_t(T *x, const T *y) { *x = *y; }
// CHECK-LABEL: .copy_v:
// CHECK:       lhz
// CHECK:       .size .copy_v
__attribute__((noinline)) void copy_v(V *x, const V *y) { *x = *y; }
// CHECK-LABEL: .copy_u:
// CHECK-NOT:   lbz
// CHECK:       .size .copy_u
__attribute__((noinline)) void copy_u(U *x, const U *y) { *x = *y; }

static void show(const char *name, const void *p, size_t n) {
  const unsigned char *b = p;
  printf("%s", name);
  for (size_t i = 0; i < n; i++) printf(" %02x", b[i]);
  printf("\n");
}

static void fill(void *p, size_t n, int seed) {
  unsigned char *b = p;
  for (size_t i = 0; i < n; i++) b[i] = (unsigned char)(seed + 37 * i);
}

int main(void) {
  static Q q[2];
  static R r[3];
  static S s[3];
  static T t[2];
  static U u[2];
  static V v[2];
  fill(q, sizeof q, 1), fill(r, sizeof r, 2), fill(s, sizeof s, 3), fill(t, sizeof t, 4), fill(u, sizeof u, 5);
  fill(v, sizeof v, 6);
  copy_q(&q[0], &q[1]);
  copy_r(&r[0], &r[2]);
  copy_r(&r[1], &r[0]);
  copy_s(&s[2], &s[1]);
  copy_t(&t[1], &t[0]);
  copy_u(&u[0], &u[1]);
  copy_v(&v[0], &v[1]);
  show("q", q, sizeof q), show("r", r, sizeof r), show("s", s, sizeof s), show("t", t, sizeof t),
      show("u", u, sizeof u), show("v", v, sizeof v);
  return 0;
}
