// Compound assignments and increments of an int bit-field that a packed
// structure puts at an odd offset, so that its container is a doubleword
// (bytes 8-15 here, the field in bytes 10-13): the container was held in
// the field's 32-bit type between its load and its store, and the store
// wrote the members before the field (bytes 8 and 9) with the sign of the
// word. Every member's bytes are printed after each step.
// REQUIRES: qemu-ppc64, powerpc-linux-gnu-gcc
// RUN: %S/../../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.O0.out
// RUN: diff %t.ref %t.O0.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.O2.out
// RUN: diff %t.ref %t.O2.out
#include <stdio.h>
#include <string.h>
#pragma pack(push)
#pragma pack(1)
struct S {
  unsigned short f0;
  signed char f1;
  unsigned char f2, f3;
  short f4;
  volatile short f5;
  unsigned char f6;
  signed f7 : 29;
  unsigned u : 20;
  int f8;
};
#pragma pack(pop)
struct S g = {0x50E0, -0x4e, 1, 0xAD, 0, 0x18E9, 0x77, -19293, 0xabcde, 1};
static void dump(const char* what, const struct S* p) {
  unsigned char b[sizeof *p];
  memcpy(b, p, sizeof *p);
  printf("%-4s ", what);
  for (unsigned i = 0; i < sizeof *p; ++i) printf("%02x", b[i]);
  printf(" %d %u %d\n", p->f7, p->u, p->f5);
}
volatile int one = 1;
int main(void) {
  struct S* p = &g;
  int r;
  dump("init", p);
  g.f7 |= one * 0x1234567; dump("or", p);
  g.f7 &= one * 0x0ff0ff0; dump("and", p);
  g.f7 = -one; dump("set", p);
  r = (g.f7 ^= 0x5a5a5a5 * one); dump("xor", p); printf("%d\n", r);
  r = g.f7++; dump("inc", p); printf("%d\n", r);
  p->f7 -= 1000 * one; dump("sub", p);
  p->f7 *= 3; dump("mul", p);
  p->f7 |= 0x1fffffff; dump("or1", p);
  p->f7 &= 0; dump("and0", p);
  g.u |= one << 19; dump("uor", p);
  g.u += 0xfffff * one; dump("uadd", p);
  r = --g.u; dump("udec", p); printf("%d\n", r);
  return 0;
}
