// A variable-length array declared in a for statement's init part is freed
// when the loop is left (the declaration was read on the loop's level and
// its deallocation dropped with it: each run of the loop kept its array on
// the stack until the routine returned). Run at -O0 and -O2; the output
// must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: diff %t.ref %t.ours
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.o2
// RUN: diff %t.ref %t.o2
#include <stdio.h>
static long __attribute__((noinline)) where(void) { volatile char c = 0; return (long)&c + c; }
int main(int argc, char **argv) {
  (void)argv;
  int n = 1000 + argc;
  long before = where();
  for (int r = 0; r < 3; ++r)
    for (int a[n], i = 0; i < n; ++i) a[i] = i;
  long after = where();
  printf("stack kept: %d\n", before == after);
  return 0;
}
