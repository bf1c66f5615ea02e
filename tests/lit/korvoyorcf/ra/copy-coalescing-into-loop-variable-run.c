// Global copy coalescing the other way: a loop that keeps memory values in
// registers ends each iteration with copies v = t of the values t it made
// into the variables v of the next iteration, and the stores after the
// loop read t.  Both t and v left the loop block, two registers (or two
// stack slots) for one value.  When v leaves the block anyway and equals
// t wherever t's value lives on, the reads of t past the copy read v, and
// t stays inside the block.  The trace names each such pair; under
// -tt13,0x100 nothing is coalesced.  The programs print what the
// reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt13,0x81 -s %t/on.s %s > %t/on.trace
// RUN: FileCheck %s < %t/on.trace
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt13,0x181 -s %t/off.s %s > %t/off.trace
// RUN: FileCheck --check-prefix=OFF %s < %t/off.trace
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -tt13,0x100" "-Xreg=2 -Xmopt=1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -tt13,0x100: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same
// OFF-NOT: has duplicate

#include <stdio.h>

// CHECK-LABEL: Begin Find_Globals
// CHECK-LABEL: Begin Find_Globals
// CHECK:       Global #{{[0-9]+ *}}is TN[[T:[0-9]+]] (has duplicate TN[[V:[0-9]+]])
// CHECK-NEXT:  (Replace Exposed USEs of TN[[T]] with TN[[V]])
// CHECK:       Find_Globals Completed
__attribute__((noinline)) static void mix(unsigned *s, int rounds) {
  for (int i = 0; i < rounds; i++) {
    s[0] += s[1]; s[3] ^= s[0]; s[3] = (s[3] << 7) | (s[3] >> 25);
    s[2] += s[3]; s[1] ^= s[2]; s[1] = (s[1] << 9) | (s[1] >> 23);
  }
}

// The value is changed again after the loop on one way: the stores read
// what each way leaves.
__attribute__((noinline)) static void mix_then(unsigned *s, int rounds, int k) {
  unsigned a = s[0], b = s[1];
  for (int i = 0; i < rounds; i++) { a += b; b ^= a << 3; }
  if (k & 1) a ^= 0x55;
  s[0] = a;
  s[1] = b + a;
}

int main(void) {
  static unsigned s[4] = {1, 2, 3, 4};
  for (int r = 0; r < 5; r++) {
    mix(s, r + 3);
    mix_then(s + 2, r, r);
    printf("%u %u %u %u\n", s[0], s[1], s[2], s[3]);
  }
  return 0;
}
