// The stack protector (-Xssp): a routine with a local array gets the guard
// stored into a canary slot above its locals at entry and checked at every
// return, a trap stopping the program when they differ.  Here a buffer is
// overrun: the program prints its first line, then the check at the
// overrunning routine's return traps (SIGTRAP: status 133).  With
// "strong" a routine without locals it could overrun gets no check; with
// "all" every routine does; without -Xssp nothing is inserted.
// REQUIRES: qemu-ppc64
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xssp=strong -Xreg=2 -Xmopt=1 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck --check-prefix=STRONG %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xssp=all -I%S/../../e2e/include -s %t.all.s %s
// RUN: FileCheck --check-prefix=ALL %s < %t.all.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -I%S/../../e2e/include -s %t.none.s %s
// RUN: FileCheck --check-prefix=NONE %s < %t.none.s
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xssp=strong -Xreg=2 -Xmopt=1" KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s; echo "status=$?"' > %t.out 2>&1
// RUN: FileCheck --check-prefix=OUT %s < %t.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xssp=all" KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s; echo "status=$?"' > %t.out0 2>&1
// RUN: FileCheck --check-prefix=OUT %s < %t.out0
#include <stdio.h>

// STRONG-LABEL: .fill_n:
// STRONG-NOT: tw
// STRONG-LABEL: .victim:
// STRONG: __stack_chk_guard
// STRONG: tw 24,
// STRONG: .comm __stack_chk_guard,4,4
// ALL-LABEL: .fill_n:
// ALL: tw 24,
// ALL-LABEL: .victim:
// ALL: tw 24,
// NONE-NOT: __stack_chk_guard
// NONE-NOT: tw
// OUT: ok
// OUT-NOT: not reached
// OUT: status=133

void fill_n(volatile char *p, int n) {
  for (int i = 0; i < n; ++i) p[i] = (char)('A' + i % 7);
}

int victim(int n) {
  char buf[16];
  fill_n(buf, n);
  return buf[0];
}

int main(void) {
  int a = victim(8);
  printf("ok %d\n", a);
  fflush(stdout);  // the trap ends the program without flushing
  int b = victim(64);
  printf("not reached %d\n", b);
  return 0;
}
