// A doubleword access (ld, std, lwa) to a variable whose address is a
// multiple of 4 takes the symbol's low part as its displacement; one whose
// low part may not be (packed data, a byte array, an odd displacement)
// forms the address with addi first.  The program runs as the reference
// build does.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck --input-file=%t/o2.s %s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours
// RUN: diff %t/ref %t/ours
#include <stdio.h>
unsigned long long t[64];
struct __attribute__((packed)) P { char c; long long v; int w; } pk[4];
char bytes[40];
int words[16];

void acc(int n, int k) {
  for (int i = 0; i < n; i++) t[i + k] += (unsigned long long)i * 3;
}
// CHECK-LABEL: .acc:
// CHECK:       ld %r{{[0-9]+}},t@l(%r{{[0-9]+}})
// CHECK:       std %r{{[0-9]+}},t@l(%r{{[0-9]+}})
// CHECK:       .size .acc

long long packed(int i) { return pk[i].v + *(long long *)&bytes[i * 8 + 8]; }
// CHECK-LABEL: .packed:
// CHECK-NOT:   ld %r{{[0-9]+}},{{.*}}@l(
// CHECK:       addi %r{{[0-9]+}},%r{{[0-9]+}},((pk)+1)@l
// CHECK-NOT:   ld %r{{[0-9]+}},{{.*}}@l(
// CHECK:       .size .packed

long long wide_word(int i) { return words[i + 1]; }
// CHECK-LABEL: .wide_word:
// CHECK:       lwa %r{{[0-9]+}},((words)+4)@l(%r{{[0-9]+}})
// CHECK:       .size .wide_word

int main(void) {
  for (int i = 0; i < 4; i++) pk[i].v = 1000 * i + 7, pk[i].c = (char)i;
  for (int i = 0; i < 40; i++) bytes[i] = (char)(i * 5);
  for (int i = 0; i < 16; i++) words[i] = -i * 11;
  acc(40, 3);
  acc(20, 10);
  unsigned long long h = 0;
  for (int i = 0; i < 64; i++) h = h * 31 + t[i];
  printf("%llu %lld %lld %lld\n", h, packed(1), packed(3), wide_word(5));
  return 0;
}
