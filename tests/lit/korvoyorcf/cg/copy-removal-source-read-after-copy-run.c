// Copy removal after register binding: a copy whose source an instruction
// of the block computed, and whose source is read again after the copy,
// goes when those reads can take the destination (it keeps the value up
// to the last of them, and the source's value dies there): the pointer a
// skip loop steps is loaded straight into the loop's register. The reads
// and writes around such copies (a value changed in its own register while
// its copy lives on, copies into argument registers of a call) run as the
// reference at the levels that bind registers differently. A read of the
// destination's old value between the source's definition and the copy
// moves above the definition: the address of printf's format is made in
// r3 after the load through r3 of the global printed beside it.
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

// CHECK-LABEL: .sum:
// CHECK:       lwz [[P:%r[0-9]+]],src@l(
// CHECK-NEXT:  lbz %r{{[0-9]+}},0([[P]])
// CHECK:       .size .sum,

// CHECK-LABEL: .report_sum:
// CHECK:       lwa %r{{[0-9]+}},depth@l(%r3)
// CHECK-NEXT:  addi %r3,%r{{[0-9]+}},..LNst.__G__.{{[0-9]+}}@l
// CHECK-NOT:   or %r3,
// CHECK:       bl .printf

#include <stdio.h>
#define N __attribute__((noinline))
static const char *src;
static int calls;
N static long prim(int d) { calls += d; long v = 0; while (*src >= '0' && *src <= '9') v = v * 10 + (*src++ - '0'); return v; }
// The pointer is loaded into one register, copied into the skip loop's
// and read once more before the loop: the load writes the loop's register.
N long sum(int d) {
  long v = prim(d);
  for (;;) {
    while (*src == ' ') src++;
    if (*src == '+') { src++; v += prim(d); }
    else if (*src == '-') { src++; v -= prim(d); }
    else return v;
  }
}
// A value copied and read after the copy, then changed in its own
// register while the copy lives on.
N unsigned mix(unsigned a, unsigned b, int n) {
  unsigned h = 0;
  for (int i = 0; i < n; i++) {
    unsigned t = a ^ b;
    unsigned u = t;
    h += t * 3;
    t += 7;
    h ^= u + t;
    a = b; b = u;
  }
  return h;
}
// Copies into argument registers with the source read after them.
N static unsigned two(unsigned x, unsigned y) { return x * 31 + y; }
N unsigned pass(unsigned *v, int n) {
  unsigned h = 1;
  for (int i = 0; i < n; i++) {
    unsigned x = v[i] ^ h;
    h = two(x, x + 1) + x;
  }
  return h;
}
static int seen, depth;
N void report_sum(int n) {
  long t = 0;
  for (int i = 0; i < n; i++) t += i * seen;
  printf("parse %ld %d\n", t, depth);
}
N void report_pow(int n) {
  long t = 1;
  for (int i = 0; i < n; i++) t *= 3;
  printf("%ld %d %d\n", t, depth, seen);
}
int main(void) {
  seen = 9;
  depth = 4;
  report_sum(3);
  report_pow(5);
  src = "12 +30 -4  +7 -0 +5";
  unsigned v[5] = {1, 22, 333, 4444, 55555};
  printf("%ld %d %u %u\n", sum(1), calls, mix(3, 5, 9), pass(v, 5));
  return 0;
}
