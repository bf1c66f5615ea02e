// A statement expression whose last statement reads a bit-field narrower
// than int has the bit-field's type, so its value promotes to int:
// `({ s.u25; }) > -1` compared as unsigned and gave 0.  A 32-bit unsigned
// field stays unsigned, and a statement expression ending in a comma or an
// assignment to a bit-field promotes as they do.  Run at -O0 and -Xmopt=1;
// the output must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: diff %t.ref %t.ours
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xmopt=1 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.o1
// RUN: diff %t.ref %t.o1
#include <stdio.h>

struct S { unsigned u25 : 25; signed s10 : 10; unsigned u32 : 32; unsigned u3 : 3; };
struct S g = {3310, -15, 5, 6};
int x;

int main(void) {
  struct S *p = &g;
  printf("plain %d %d %d\n", ({ g.u25; }) > -1, ({ int k = 2; x += k; p->u25; }) - 4000 < 0,
         ({ g.u25; }) >= g.s10);
  printf("nested %d %d\n", ({ ({ g.u3; }); }) - 7 < 0, -({ g.u3; }) < 0);
  printf("ends %d %d\n", ({ x, g.u3; }) - 7 < 0, ({ g.u3 = 1; }) - 2 < 0);
  printf("unsigned %d\n", ({ g.u32; }) > -1);
  long long wide = ({ g.u25; }) - 4000000000LL;
  printf("%lld %d\n", wide, x);
  return 0;
}
