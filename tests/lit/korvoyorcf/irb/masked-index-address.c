// An element address whose index is masked by a small non-negative
// constant (perhaps scaled) cannot pass 4 GB: it is not zero-extended.
// Any other computed index still is.  The program runs as the reference
// build does.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck --input-file=%t/o2.s %s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours
// RUN: diff %t/ref %t/ours
#include <stdio.h>
unsigned table[256];
short halves[64];

unsigned crc(const unsigned char *p, int n) {
  unsigned c = 0xffffffffu;
  for (int i = 0; i < n; i++) c = table[(c ^ p[i]) & 0xff] ^ (c >> 8);
  return ~c;
}
// CHECK-LABEL: .crc:
// CHECK:       ..L.[[LOOP:[0-9]+]]:
// CHECK-NOT:   rldicl
// CHECK:       bdnz 0, ..L.[[LOOP]]

int through(unsigned k) { return halves[(k >> 3) & 31] + halves[k & 63]; }
// CHECK-LABEL: .through:
// CHECK-NOT:   rldicl
// CHECK:       .size .through

unsigned plain(int i) { return table[i * 2]; }
// CHECK-LABEL: .plain:
// CHECK:       rldicl
// CHECK:       .size .plain

int main(void) {
  unsigned char bytes[100];
  for (unsigned n = 0; n < 256; n++) table[n] = n * 2654435761u;
  for (int i = 0; i < 64; i++) halves[i] = (short)(i * 37 - 900);
  for (int i = 0; i < 100; i++) bytes[i] = (unsigned char)(i * 7 + 3);
  printf("%u %d %d %u\n", crc(bytes, 100), through(1000), through(77), plain(-3 + 70));
  return 0;
}
