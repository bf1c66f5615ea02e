// Pointers are 32 bits in 64-bit registers: a pointer (or unsigned) formal
// is reloaded from its home zero-extended (lwz), so an address at or above
// 2 GB does not turn negative; a signed word still comes back sign-extended
// (lwa).  The values of pointers above 2 GB, widened and compared, must
// equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

struct P { int a; int b; };

// CHECK-LABEL: .gi:
// CHECK: stw %r3,[[HOME:[0-9]+]](%sp)
// CHECK-NOT: lwa {{.*}},[[HOME]](%sp)
// CHECK: lwz {{.*}},[[HOME]](%sp)
// CHECK-LABEL: .size .gi
int gi(struct P *p) { return p ? p->a + p->b : -1; }

// CHECK-LABEL: .wide:
// CHECK: lwz {{.*}},[[UHOME:[0-9]+]](%sp)
// CHECK-LABEL: .size .wide
unsigned long long wide(char *p, unsigned u) {
  unsigned long long a = (unsigned)p;
  return (a << 8) + u;
}

// CHECK-LABEL: .sgn:
// CHECK: lwa
// CHECK-LABEL: .size .sgn
long long sgn(int i) { return i ? (long long)i * 3 : 0; }

int above(char *p, char *q) { return p > q ? 1 : p == q ? 0 : -1; }

int main(void) {
  struct P s = {3, 4};
  char *hi = (char *)0x90000010u, *lo = (char *)0x10000000u;
  printf("%d %d\n", gi(&s), gi(0));
  printf("%llx %llx\n", wide(hi, 0xfffffff0u), wide(lo, 1));
  printf("%lld %lld\n", sgn(-5), sgn(0x7fffffff));
  printf("%d %d %d\n", above(hi, lo), above(lo, hi), above(hi + 16, hi + 16));
  printf("%u\n", (unsigned)(hi - lo));
  return 0;
}
