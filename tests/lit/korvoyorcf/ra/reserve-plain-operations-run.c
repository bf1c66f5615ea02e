// The registers a block leaves to its local values are estimated from the
// most local values it holds at once, grown for the short-lived values
// that the operations expanding into several machine instructions bring.
// A cipher round's loop block (a hundred adds, exclusive ors and rotates
// of registers, sixteen values carried round the loop) brings none: it
// keeps 16 registers for its 16 local values, not 24, and the carried
// values get the rest.  The program prints what the reference build
// prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt13,0x5 -s %t/o.s %s > %t/o.trace
// RUN: FileCheck %s < %t/o.trace
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-Xreg=2 -Xmopt=1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same

// main, then block.
// CHECK-LABEL: Begin Find_Globals
// CHECK-LABEL: Begin Find_Globals
// CHECK:       GRA/LRA Splitting for BB:{{[0-9]+}}, group 0, reserve 16 regs for LRA
// CHECK-NOT:   GRA/LRA Splitting for
// CHECK:       Find_Globals Completed

#include <stdio.h>

static unsigned rotl(unsigned x, int r) { return (x << r) | (x >> (32 - r)); }
static void quarter(unsigned *a, unsigned *b, unsigned *c, unsigned *d) {
  *a += *b; *d ^= *a; *d = rotl(*d, 16);
  *c += *d; *b ^= *c; *b = rotl(*b, 12);
  *a += *b; *d ^= *a; *d = rotl(*d, 8);
  *c += *d; *b ^= *c; *b = rotl(*b, 7);
}
__attribute__((noinline)) static void block(unsigned *s) {
  for (int i = 0; i < 10; i++) {
    quarter(&s[0], &s[4], &s[8], &s[12]); quarter(&s[1], &s[5], &s[9], &s[13]);
    quarter(&s[2], &s[6], &s[10], &s[14]); quarter(&s[3], &s[7], &s[11], &s[15]);
    quarter(&s[0], &s[5], &s[10], &s[15]); quarter(&s[1], &s[6], &s[11], &s[12]);
    quarter(&s[2], &s[7], &s[8], &s[13]); quarter(&s[3], &s[4], &s[9], &s[14]);
  }
}

int main(void) {
  static unsigned s[16];
  for (int i = 0; i < 16; i++) s[i] = (unsigned)i * 0x9e3779b9u;
  for (int r = 0; r < 3; r++) {
    block(s);
    for (int i = 0; i < 16; i++) printf("%08x%c", s[i], i == 15 ? '\n' : ' ');
  }
  return 0;
}
