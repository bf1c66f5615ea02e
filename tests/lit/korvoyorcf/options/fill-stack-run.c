// -Xfillstack=N: every word of a routine's frame holds N in both halves
// before the routine runs, so a local read before it is written shows the
// fill value; without the option it does not.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xfillstack=4660 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck --check-prefix=PLAIN %s
// CHECK: 12341234 12341234
// CHECK-NEXT: done 42
// PLAIN-NOT: 12341234
// PLAIN: done 42
#include <stdio.h>

static void dirty(void) {
  volatile int junk[16];
  for (int i = 0; i < 16; i++) junk[i] = 0x5a5a5a5a;
}

static void peek(void) {
  volatile int words[16];
  printf("%x %x\n", (unsigned)words[3], (unsigned)words[12]);
}

int main(void) {
  dirty();
  peek();
  printf("done %d\n", 42);
  return 0;
}
