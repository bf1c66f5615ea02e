// A loop over a walk whose test reads *s at its bottom and whose body reads
// *s again at its top (a rotated `for (; *s; s++)`) reads each byte once:
// the body takes the byte the test loaded on the pass before (on entry,
// the one loaded before the loop). Not when something may write memory
// between the two reads. Every line must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
#include <stdio.h>

__attribute__((noinline)) unsigned hash(const char *s) {
  unsigned h = 0;
  for (; *s; s++) h = h * 31 + (unsigned char)*s;
  return h;
}
// CHECK-LABEL: .hash:
// CHECK:       ..L.[[LOOP:[0-9]+]]:
// CHECK:       lbz
// CHECK-NOT:   lbz
// CHECK:       bne 0, ..L.[[LOOP]]
// CHECK:       .size .hash

// The test writes *q after reading *s: the body reads *s again, and q may
// point at it.
__attribute__((noinline)) int bump_walk(char *s, char *q) {
  int n = 0;
  char c;
  for (; (c = *s, (*q)++, c); s++) n = n * 7 + *s;
  return n;
}

// Halfwords, with a store to another array in the body (between the
// test's read and the next pass's read there is none).
__attribute__((noinline)) int halves(const short *s, short *out) {
  int n = 0;
  for (; *s; s++) out[n++] = (short)(*s * 2);
  return n;
}

int main(void) {
  static const char *const t[] = {"", "a", "hello", "\x80\xff\x01"};
  for (unsigned k = 0; k < sizeof t / sizeof t[0]; k++) printf("hash %u\n", hash(t[k]));
  for (int at = 0; at < 5; at++) {
    char b[] = "abcd";
    int n = bump_walk(b, b + at);
    printf("bump %d: %d %s\n", at, n, b);
  }
  static const short h[] = {3, -4, 32767, -32768, 0, 9};
  short out[8];
  int n = halves(h, out);
  printf("halves %d:", n);
  for (int i = 0; i < n; i++) printf(" %d", out[i]);
  printf("\n");
  return 0;
}
