// Bytes, halves and words at variable indexes of local arrays (a structure
// passed by value, an array of the routine, two arrays side by side, a
// variable-length array and alloca that move the stack pointer between two
// accesses) read and written where their addresses are shared: the
// reference's results, diffed at -O2/-O3.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -fwrapv -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2" "-O3"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
#include <stdio.h>
#include <stdlib.h>

#define NI __attribute__((noinline))

typedef struct { int x, y; unsigned char tag[8]; } P;
static P bump(P p) { p.tag[p.x & 7]++; p.tag[(p.y >> 1) & 7] += 3; return p; }

NI unsigned by_value(int n) {
  P v[5];
  for (int i = 0; i < 5; i++) {
    v[i].x = i * 3;
    v[i].y = i * 5 + 1;
    for (int k = 0; k < 8; k++) v[i].tag[k] = (unsigned char)(k * 40 + i);
  }
  for (int r = 0; r < n; r++)
    for (int i = 0; i < 5; i++) {
      v[i] = bump(v[i]);
      v[i].x += r;
    }
  unsigned h = 0;
  for (int i = 0; i < 5; i++)
    for (int k = 0; k < 8; k++) h = h * 31 + v[i].tag[k];
  return h;
}

NI int local_bytes(int i) {
  unsigned char a[8] = {0};
  a[i & 7]++;
  a[i & 7] += a[(i + 1) & 7] + 5;
  a[(i >> 3) & 7]--;
  return a[0] * 1000 + a[1] * 100 + a[i & 7];
}

NI long two_arrays(int i, int j) {
  short s[6] = {1, 2, 3, 4, 5, 6};
  int w[6] = {10, 20, 30, 40, 50, 60};
  s[i % 6] += 7;
  w[i % 6] += s[i % 6];
  w[j % 6] *= 3;
  s[j % 6] = (short)(s[j % 6] - w[i % 6]);
  long t = 0;
  for (int k = 0; k < 6; k++) t = t * 7 + s[k] + w[k];
  return t;
}

NI int counts(const unsigned char *p, int n) {
  unsigned char c[16] = {0};
  for (int k = 0; k < n; k++) c[p[k] & 15]++;
  int t = 0;
  for (int k = 0; k < 16; k++) t = t * 3 + c[k];
  return t;
}

NI int vla_between(int n, int i) {
  unsigned char a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  a[i & 7]++;
  unsigned char b[n];
  for (int k = 0; k < n; k++) b[k] = (unsigned char)(k + a[k & 7]);
  a[i & 7] += b[n - 1];
  return a[i & 7] * 256 + b[i % n];
}

NI int alloca_between(int n, int i) {
  unsigned char a[8] = {9, 8, 7, 6, 5, 4, 3, 2};
  a[i & 7] += 4;
  unsigned char *b = __builtin_alloca(n);
  for (int k = 0; k < n; k++) b[k] = (unsigned char)(k * 3);
  a[i & 7] += b[n - 1];
  return a[i & 7] + a[(i + 1) & 7] * 256 + b[0];
}

int main(void) {
  unsigned char text[40];
  for (int k = 0; k < 40; k++) text[k] = (unsigned char)(k * 37 + 11);
  printf("%u\n", by_value(7));
  for (int i = 0; i < 20; i += 3) printf("%d %ld\n", local_bytes(i), two_arrays(i, i * 5 + 1));
  printf("%d\n", counts(text, 40));
  for (int i = 1; i < 30; i += 7) printf("%d %d\n", vla_between(i, i * 3), alloca_between(i + 2, i));
  return 0;
}
