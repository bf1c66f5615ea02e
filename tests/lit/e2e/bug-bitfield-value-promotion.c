// A bit-field narrower than int promotes to int also as the value of a
// comma, an assignment, a compound assignment or an increment/decrement
// (the value has the bit-field's type): `(x, s.u25) >= s.s10` compared as
// unsigned and gave 0 (found by a generated program).  Wider and 32-bit
// unsigned fields stay unsigned.  Run at -O0 and -Xmopt=1; the output must
// equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: diff %t.ref %t.ours
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xmopt=1 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.o1
// RUN: diff %t.ref %t.o1
#include <stdio.h>

struct S { unsigned u25 : 25; signed s10 : 10; unsigned u32 : 32; unsigned char c; unsigned u31 : 31; };
struct S g = {3310, -15, 5, 1, 9};
int x;

int main(void) {
  struct S *p = &g;
  printf("comma %d %d %d %d\n", (x, g.u25) >= g.s10, (x = 1, p->u25) - 4000 < 0, (x, (x, g.u25)) - 1 > -1,
         (x, g.u31) < -1);
  printf("assign %d %d %d %d\n", (g.u25 = 5) - 10 < 0, (p->u25 += 2) - 10 < 0, (g.u25 *= 1) < -1,
         (g.u25 <<= 1) - 15 < 0);
  printf("incdec %d %d %d %d\n", g.u25++ - 20 < 0, ++p->u25 - 20 < 0, g.u25-- - 20 < 0, --g.u25 - 20 < 0);
  printf("unsigned %d %d %d\n", (x, g.u32) > -1, (g.u32 = 3) - 4 < 0, (x, g.c) > -1);
  long long wide = (x, g.u25) - 4000000000LL;
  printf("%lld %u\n", wide, g.u25);
  return 0;
}
