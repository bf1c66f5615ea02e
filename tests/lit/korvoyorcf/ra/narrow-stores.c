// Before global allocation a byte or halfword store of a value an
// extension just widened stores the value before the extension, through
// the copy that keeps a variable in a register, and the extension goes.  A
// halfword store of a widened byte keeps its extension: the byte's
// register need not hold the zero or sign bits the store writes.  The
// program prints what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -Xreg=2 -Xmopt=1 -tt13,1 -s %t/r2.s %s > %t/r2.trace
// RUN: FileCheck --check-prefix=TRACE %s < %t/r2.trace
// RUN: FileCheck %s < %t/r2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -Xreg=1 -Xmopt=1 -s %t/r1.s %s
// RUN: FileCheck %s < %t/r1.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-Xreg=2 -Xmopt=1" "-Xreg=1 -Xmopt=1" "-O2" "-O1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -Xreg=1 -Xmopt=1: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O1: same

#include <stdio.h>

// TRACE: found_local_stores: BB:1 store of TN[[W:[0-9]+]] stores TN{{[0-9]+}}
// CHECK-LABEL: .half:
// CHECK-NOT:   extsh
// CHECK:       sth
void half(short *p, int x) {
  short w = (short)(x * 3);
  *p = w;
}

// TRACE: found_local_stores: BB:1 store of TN{{[0-9]+}} stores TN{{[0-9]+}}
// CHECK-LABEL: .byte:
// CHECK-NOT:   extsb
// CHECK:       stb
void byte(signed char *p, int x) {
  signed char b = (signed char)(x + 5);
  *p = b;
}

// TRACE-NOT: found_local_stores
// CHECK-LABEL: .widened:
// CHECK:       rldicl {{.*}},56
// CHECK:       sth
void widened(unsigned short *p, signed char c) { *p = (unsigned char)c; }

// The source changes after the extension: the store keeps the extended value.
short moved(short *p, int x) {
  short w = (short)x;
  x = x >> 16;
  *p = w;
  return (short)x;
}

int main(void) {
  short h;
  signed char b;
  unsigned short u;
  for (int x = 40000; x < 200000; x += 53331) {
    half(&h, x);
    byte(&b, x);
    printf("%d %d\n", h, b);
  }
  widened(&u, -1);
  printf("%u\n", u);
  int r = moved(&h, 0x12345678);
  printf("%d %d\n", h, r);
  return 0;
}
