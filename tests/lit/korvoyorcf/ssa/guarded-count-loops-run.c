// A loop counted by a variable is a count-register loop when the test in
// front of it enters it only on the loop's own condition (61), wherever the
// test's other way leads: here it skips the code after the loop too, as
// jump threading leaves it when that code cannot run without the loop.
// Counts of 0, 1 and below 0 are diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: diff %t/ref %t/ours
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x10 -I%S/../../../e2e/include -s %t/a.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/a.s
#include <stdio.h>
#define NOINLINE __attribute__((noinline))
typedef struct { int n; unsigned d[64]; } Big;

static Big a;
// With n <= 0 the carry stays 0 and the guard jumps past the while loop.
static void mul_small(Big *x, unsigned m) {
  unsigned carry = 0;
  for (int i = 0; i < x->n; i++) { unsigned v = x->d[i] * m + carry; x->d[i] = v % 10000; carry = v / 10000; }
  while (carry && x->n < 64) { x->d[x->n++] = carry % 10000; carry /= 10000; }
}
NOINLINE int factorial(int start, unsigned last) {
  a.n = start;
  a.d[0] = 1;
  for (unsigned k = 2; k <= last; k++) mul_small(&a, k);
  return a.n;
}
// OPT: factorial/     /BB{{[0-9]+}}   [61:variable iteration loop converted to bdnz(
// ASM-LABEL: .factorial:
// ASM: mtctr
// ASM: bdnz
// ASM: .size .factorial

int main(void) {
  for (int start = -1; start <= 1; start++) {
    factorial(start, 40 + start);
    unsigned h = (unsigned)a.n;
    for (int i = 0; i < a.n; i++) h = h * 10007 + a.d[i];
    printf("%d %u\n", a.n, h);
  }
  return 0;
}
