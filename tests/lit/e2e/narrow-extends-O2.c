// A byte or halfword carried round a loop (a running maximum: its phi
// takes the value from before the loop and the loads in it) is known to
// be in its type's range, though the value from the back edge is made
// after the phi is first read: its extensions for the compare and the
// arithmetic go. The extremes of each type (0, 255, 128; -32768, 32767,
// -1) must still come out right. Every line must equal the reference
// build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
#include <stdio.h>

__attribute__((noinline)) int max_byte(const unsigned char *s, int n) {
  unsigned char m = s[0];
  int k = 0;
  for (int i = 1; i < n; i++) {
    if (s[i] > m) m = s[i];
    k += m == 7;
  }
  return k * 1000 + m;
}
// CHECK-LABEL: .max_byte:
// CHECK:       mtctr
// CHECK-NOT:   rldicl
// CHECK-NOT:   rlwinm
// CHECK:       bdnz
// CHECK:       .size .max_byte

__attribute__((noinline)) int max_short(const short *s, int n) {
  short m = s[0];
  int k = 0;
  for (int i = 1; i < n; i++) {
    if (s[i] > m) m = s[i];
    k += m == -7;
  }
  return k * 100000 + m;
}
// CHECK-LABEL: .max_short:
// CHECK:       mtctr
// CHECK-NOT:   extsh
// CHECK:       bdnz
// CHECK:       .size .max_short

// A signed byte: the sign extension stays exact for negative values.
__attribute__((noinline)) int min_signed(const signed char *s, int n) {
  signed char m = s[0];
  int k = 0;
  for (int i = 1; i < n; i++) {
    if (s[i] < m) m = s[i];
    k += m < -100;
  }
  return k * 1000 + m;
}

int main(void) {
  static const unsigned char b[][5] = {{0, 0, 0, 0, 0}, {7, 3, 7, 255, 1}, {128, 127, 129, 0, 7}, {255, 255, 0, 1, 2}};
  static const short h[][5] = {{-32768, -7, -32768, 32767, 0}, {-7, -8, -9, -7, -1}, {-1, -32768, 0, 1, 2}};
  static const signed char c[][5] = {{0, -128, 127, -101, 5}, {127, 126, -100, -101, -128}, {-1, -1, -1, -1, -1}};
  for (unsigned k = 0; k < sizeof b / sizeof b[0]; k++)
    for (int n = 1; n <= 5; n++) printf("byte %u %d: %d\n", k, n, max_byte(b[k], n));
  for (unsigned k = 0; k < sizeof h / sizeof h[0]; k++)
    for (int n = 1; n <= 5; n++) printf("short %u %d: %d\n", k, n, max_short(h[k], n));
  for (unsigned k = 0; k < sizeof c / sizeof c[0]; k++)
    for (int n = 1; n <= 5; n++) printf("signed %u %d: %d\n", k, n, min_signed(c[k], n));
  return 0;
}
