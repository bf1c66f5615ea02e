// Before global allocation a call of exit, abort (or the C++ throw and
// resume routines) ends its block: the code after it goes, the block goes
// on to one that branches to itself, and no value is live after the call,
// so the values read only after it need no register across it.  The
// programs print (and exit with) what the reference build does.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt13,1 -s %t/o2.s %s > %t/o2.trace
// RUN: FileCheck --check-prefix=TRACE %s < %t/o2.trace
// RUN: FileCheck %s < %t/o2.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref; echo "status $?" >> %t/ref
// RUN: for o in "-O2" "-Xreg=2 -Xmopt=1" "-Xreg=1 -Xmopt=1" "-O1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours; \
// RUN:   echo "status $?" >> %t/ours; diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -Xreg=1 -Xmopt=1: same
// RAN-NEXT: -O1: same

#include <stdio.h>
#include <stdlib.h>

int twice(int x) { return 2 * x + 1; }

// TRACE: found_local_stores: BB:{{[0-9]+}} ends after a call that does not return
// CHECK-LABEL: .check:
// CHECK:       bl .exit
// CHECK-NEXT:  nop
// CHECK-NEXT:  [[STOP:\.\.L\.[0-9]+]]:
// CHECK-NEXT:  b [[STOP]]
int check(int x, int y) {
  int z = x * y, w = x - y;
  if (x > 100) {
    printf("big %d\n", z);
    fflush(stdout);
    exit(z & 7);
    z = twice(w);
  }
  return z + twice(x) + w;
}

// Both arms stop: the return block is reached by neither.
// TRACE: found_local_stores: BB:{{[0-9]+}} ends after a call that does not return
// TRACE: found_local_stores: BB:{{[0-9]+}} ends after a call that does not return
// CHECK-LABEL: .stop:
// CHECK:       bl .exit
// CHECK:       bl .abort
void stop(int a) {
  if (a) exit(3);
  else abort();
}

int main(int argc, char **argv) {
  int s = 0;
  for (int i = 0; i < 20; ++i) s += check(i, i + 3);
  printf("%d\n", s);
  if (argc > 5) stop(argc);
  return check(101, 2);
}
