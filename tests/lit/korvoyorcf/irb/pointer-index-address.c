// An element of a pointer with a computed signed index is an indexed
// access: the pointer as it is and the index's byte offset sign-extended
// (the int formal arrives sign-extended: its shift is that offset), with
// no zero extension of a sum. An unsigned index keeps the zero
// extension of the 32-bit sum: one near 4 GB steps back and wraps round
// (mid[0xfffffffe] is mid[-2]), also when the sum is cast to another
// pointer before the access ((int *)(c + 0xfffffffcu) is the word before
// c; it was read indexed, 4 GB past it). Negative indexes, a pointer into the
// middle of an array and an integer turned into a pointer (whose sum
// keeps its extension) run as the reference build does.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck --input-file=%t/o2.s %s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in -O0 -O2 -O3; do \
// RUN:   KORVO_E2E_CFLAGS=$o KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours$o && \
// RUN:   diff %t/ref %t/ours$o; done
#include <stdio.h>

int signed_index(const int *p, int i) { return p[i]; }
// CHECK-LABEL: .signed_index:
// CHECK:       sldi [[X:%r[0-9]+]],%r4,2
// CHECK-NEXT:  lwax {{%r[0-9]+}},%r3,[[X]]
// CHECK-NOT:   rldicl
// CHECK:       .size .signed_index

int unsigned_index(const int *p, unsigned u) { return p[u]; }
// CHECK-LABEL: .unsigned_index:
// CHECK:       rldicl
// CHECK:       .size .unsigned_index

void store_back(short *p, int i, short v) { p[i - 2] = v; }

int cast_offset(char *c, unsigned off) { return *(int *)(c + off); }
// CHECK-LABEL: .cast_offset:
// CHECK:       rldicl
// CHECK:       .size .cast_offset

int from_integer(unsigned a, int i) { return *(int *)(a + 4 * i); }
// CHECK-LABEL: .from_integer:
// CHECK:       rldicl
// CHECK:       .size .from_integer

int main(void) {
  int a[16];
  short h[16] = {0};
  for (int i = 0; i < 16; i++) a[i] = i * i - 40;
  const int *mid = a + 8;
  long s = 0;
  for (int i = -8; i < 8; i++) s = s * 3 + signed_index(mid, i);
  for (unsigned u = 0; u < 16; u++) s += unsigned_index(a, u) * (int)u;
  for (int i = 2; i < 18; i++) store_back(h, i, (short)(i * 100 - 900));
  for (int i = 0; i < 16; i++) s += h[i];
  s += from_integer((unsigned)(a + 12), -3);
  printf("%ld %d %d %d %d\n", s, signed_index(mid, -8), unsigned_index(mid, 7), unsigned_index(mid, 0xfffffffeu),
         cast_offset((char *)mid, 0xfffffffcu));
  return 0;
}
