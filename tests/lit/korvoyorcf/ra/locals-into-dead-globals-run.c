// A round of updates to many loop variables held in registers (an ARX
// quarter-round over sixteen words, four columns then four diagonals):
// each new value is made from a variable's old value, which dies there,
// and the values of the column step are all live side by side before the
// diagonal step.  Counted as local values on top of the sixteen globals
// crossing the loop block, they made the reservation leave the globals
// without registers: every pass loaded the words from the stack and
// stored them back.  A value made from a global whose value dies at that
// instruction, and read only before the global is set again, now takes
// the global's TN (the trace names each), and the loop touches no stack
// slot.  Only single-instruction operations are renamed (a multiply by 7
// is a shift and a subtract that uses its result as a scratch register);
// blocks with calls and blocks without reservation pressure keep their
// TNs.  The programs print what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt13,0x80 -s %t/o2.s %s > %t/o2.trace
// RUN: FileCheck --check-prefix=TRACE %s < %t/o2.trace
// RUN: FileCheck %s < %t/o2.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-Xreg=2 -Xmopt=1" "-O1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -O1: same

// TRACE: BB:{{[0-9]+}}: TN{{[0-9]+}} made in TN{{[0-9]+}} (global #{{[0-9]+}}), whose value dies there

#include <stdio.h>

static unsigned rotl(unsigned x, int r) { return (x << r) | (x >> (32 - r)); }
static void quarter(unsigned *a, unsigned *b, unsigned *c, unsigned *d) {
  *a += *b; *d ^= *a; *d = rotl(*d, 16);
  *c += *d; *b ^= *c; *b = rotl(*b, 12);
  *a += *b; *d ^= *a; *d = rotl(*d, 8);
  *c += *d; *b ^= *c; *b = rotl(*b, 7);
}

// Seventeen values cross the loop (the words and s) and the routine calls
// nothing: the ten volatile registers r3-r12 (r11 too, no macro works in
// it here) hold ten of them and seven preserved registers the rest, saved
// by the prologue; the count goes into the count register through r0, so
// the loop's entry, where all seventeen are live, takes no eighth.
// CHECK-LABEL: {{^}}.block:
// CHECK-NEXT:  stdu %sp,-112(%sp)
// CHECK-NEXT:  std %r25,56(%sp)
// CHECK-NEXT:  std %r26,64(%sp)
// CHECK-NEXT:  std %r27,72(%sp)
// CHECK-NEXT:  std %r28,80(%sp)
// CHECK-NEXT:  std %r29,88(%sp)
// CHECK-NEXT:  std %r30,96(%sp)
// CHECK-NEXT:  std %r31,104(%sp)
// CHECK-NOT:   (%sp)
// CHECK:       addi %r0,0,10
// CHECK-NEXT:  mtctr %r0
// CHECK-NOT:   (%sp)
// CHECK:       bdnz
__attribute__((noinline)) static void block(unsigned *s) {
  for (int i = 0; i < 10; i++) {
    quarter(&s[0], &s[4], &s[8], &s[12]); quarter(&s[1], &s[5], &s[9], &s[13]);
    quarter(&s[2], &s[6], &s[10], &s[14]); quarter(&s[3], &s[7], &s[11], &s[15]);
    quarter(&s[0], &s[5], &s[10], &s[15]); quarter(&s[1], &s[6], &s[11], &s[12]);
    quarter(&s[2], &s[7], &s[8], &s[13]); quarter(&s[3], &s[4], &s[9], &s[14]);
  }
}

// The same pressure with updates the renaming must leave alone: products
// by constants made as shifts and subtracts, a value still read after the
// next one is made from the same variable, and a call in the loop.
__attribute__((noinline)) static unsigned side(unsigned x) { return x ^ (x >> 3); }

__attribute__((noinline)) static void block_mixed(unsigned *s, int calls) {
  for (int i = 0; i < 6; i++) {
    quarter(&s[0], &s[4], &s[8], &s[12]); quarter(&s[1], &s[5], &s[9], &s[13]);
    quarter(&s[2], &s[6], &s[10], &s[14]); quarter(&s[3], &s[7], &s[11], &s[15]);
    unsigned keep = s[0];
    s[0] = s[0] * 7 + s[5];
    s[5] = s[5] * 9 - keep;
    s[10] = (s[10] - 1000) ^ keep;
    quarter(&s[0], &s[5], &s[10], &s[15]); quarter(&s[1], &s[6], &s[11], &s[12]);
    quarter(&s[2], &s[7], &s[8], &s[13]); quarter(&s[3], &s[4], &s[9], &s[14]);
    if (calls) s[3] = side(s[3]);
  }
}

int main(void) {
  unsigned s[16], t[16], u[16];
  for (int i = 0; i < 16; i++) s[i] = t[i] = u[i] = (unsigned)i * 0x9e3779b9u + 1;
  block(s);
  block_mixed(t, 0);
  block_mixed(u, 1);
  for (int i = 0; i < 16; i++) printf("%08x %08x %08x\n", s[i], t[i], u[i]);
  return 0;
}
