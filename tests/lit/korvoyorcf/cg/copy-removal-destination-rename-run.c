// A register copy whose source the block does not compute (a value from
// another block) but whose destination is read only before the source is
// written again goes: the reads take the source register. A counter
// tested before its step (tries-- in a condition) is compared where it is
// and then stepped, with no copy of its old value. Near misses keep the
// copy: the destination read after the source is written (the old value
// kept past the step), or leaving the block. The results are diffed with
// the reference build at the levels that bind registers differently.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O1" "-O2" "-O3" "-Os" "-O2 -Xsched=1" "-O1 -Xreg=2 -Xmopt=1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s

// RAN: -O1: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Os: same
// RAN-NEXT: -O2 -Xsched=1: same
// RAN-NEXT: -O1 -Xreg=2 -Xmopt=1: same

#include <stdio.h>
#define N __attribute__((noinline))

static int chain[64];

// The walk's latch compares tries and steps it: two instructions.
// CHECK-LABEL: .walk:
// CHECK:       [[LOOP:\.\.L\.[0-9]+]]:
// CHECK-NOT:   or %r
// CHECK:       blt 0,
// CHECK-NEXT:  cmpwi 0,[[K:%r[0-9]+]],0
// CHECK-NEXT:  addi [[K]],[[K]],-1
// CHECK-NEXT:  bne 0, [[LOOP]]
N int walk(int c, int tries) {
  int s = 0;
  while (c >= 0 && tries--) { s += c; c = chain[c]; }
  return s * 8 + tries;
}
// The old count is read after the loop.
N unsigned count_down(const unsigned char *p, unsigned n) {
  unsigned h = 0;
  while (n--) h = h * 33 + *p++;
  return h ^ n;
}
// The old value read after the step.
N int post_both(int *v, int n) {
  int i = 0, t = 0;
  while (i < n) { int old = i++; t += v[old] * old + i; }
  return t;
}
// Values rotated through copies, one of them changed on one path.
N long mixed(long a, long b, int k) {
  while (k-- > 0) { long t = a; a = b; b = t + b * 3; if ((b & 7) == 3) b ^= a; }
  return a - b;
}

int main(void) {
  for (int k = 0; k < 64; k++) chain[k] = k % 5 == 0 ? -1 : (k * 7) % 64;
  long t = 0;
  for (int c = -1; c < 64; c += 3)
    for (int n = 0; n < 9; n++) t = t * 31 + walk(c, n);
  unsigned char buf[40];
  for (int k = 0; k < 40; k++) buf[k] = (unsigned char)(k * 37 + 5);
  for (unsigned n = 0; n <= 40; n += 4) t = t * 7 + count_down(buf, n);
  int v[30];
  for (int k = 0; k < 30; k++) v[k] = k * k - 40;
  for (int n = -2; n <= 30; n += 4) t = t * 3 + post_both(v, n);
  for (int k = -1; k < 20; k += 3) t = t * 5 + mixed(k, 3 * k + 1, k);
  printf("%ld\n", t);
  return 0;
}
