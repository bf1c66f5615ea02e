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

unsigned long long total;
void acc(int n, int k) {
  for (int i = 0; i < n; i++) t[i + k] += (unsigned long long)i * 3;
}
void add_total(unsigned long long v) { total += v; }
// CHECK-LABEL: .add_total:
// CHECK:       ld %r{{[0-9]+}},total@l(%r{{[0-9]+}})
// CHECK:       std %r{{[0-9]+}},total@l(%r{{[0-9]+}})
// CHECK:       .size .add_total

long long packed(void) { return pk[1].v + *(long long *)&bytes[8]; }
// CHECK-LABEL: .packed:
// CHECK-NOT:   ld %r{{[0-9]+}},{{.*}}@l(
// CHECK:       addi %r{{[0-9]+}},%r{{[0-9]+}},((pk)+14)@l
// CHECK-NOT:   ld %r{{[0-9]+}},{{.*}}@l(
// CHECK:       .size .packed

long long wide_word(void) { return words[5]; }
// CHECK-LABEL: .wide_word:
// CHECK:       lwa %r{{[0-9]+}},((words)+20)@l(%r{{[0-9]+}})
// CHECK:       .size .wide_word

int main(void) {
  for (int i = 0; i < 4; i++) pk[i].v = 1000 * i + 7, pk[i].c = (char)i;
  for (int i = 0; i < 40; i++) bytes[i] = (char)(i * 5);
  for (int i = 0; i < 16; i++) words[i] = -i * 11;
  acc(40, 3);
  acc(20, 10);
  unsigned long long h = 0;
  for (int i = 0; i < 64; i++) h = h * 31 + t[i];
  add_total(h);
  add_total(5);
  printf("%llu %llu %lld %lld\n", h, total, packed(), wide_word());
  return 0;
}
