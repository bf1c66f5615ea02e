// A routine with a frame pointer (alloca here) took r31 out of the
// callee-saved registers for the rest of the unit: a later small routine
// used r31 without saving it and broke its caller's frame pointer.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

void *alloca(unsigned);

int first(int n) {
  int *p = alloca(n * sizeof *p);
  p[0] = n;
  return p[0];
}

unsigned long seven(void) { return 7; }
static unsigned long eight(void) { return 8; }

int second(int n) {
  int *p = alloca(n * sizeof *p);
  int local = 100;
  p[n - 1] = n;
  return p[n - 1] + (int)seven() + (int)eight() + local;
}

int main(void) {
  printf("%d %d\n", first(4), second(3));
  return 0;
}
