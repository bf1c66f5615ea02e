// Locals aligned beyond 16 bytes: the frame pointer is rounded up to their
// alignment inside the frame, the locals stay clear of the outgoing
// argument area (printf, a variadic callee, stores its register arguments
// there), and the caller's stack pointer comes back from the back chain.
// Alignments 32 to 4096, a variadic callee of its own, many live values,
// a frame beyond 32 KB and recursion; printed values must equal the
// reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdarg.h>
#include <stdio.h>

#define MIS(p, a) ((unsigned)(p) & ((a) - 1))

int g(int *p) { return p[0] + p[3]; }

int reproducer(int n) {
  int big[4] __attribute__((aligned(64))) = {n, 2, 3, 4};
  int x = n * 2;
  printf("%d\n", MIS(big, 64));
  return g(big) + x;
}

int sum(int n, ...) {
  va_list ap;
  int s = 0;
  char pad[40] __attribute__((aligned(128)));
  pad[0] = 1;
  va_start(ap, n);
  for (int i = 0; i < n; ++i) s += va_arg(ap, int);
  va_end(ap);
  return s * 10 + pad[0] + (int)MIS(pad, 128);
}

int several(int a, int b, double d) {
  char c32[3] __attribute__((aligned(32)));
  short s64 __attribute__((aligned(64)));
  double d128[2] __attribute__((aligned(128)));
  int i4096[5] __attribute__((aligned(4096)));
  char after = 'z';
  c32[0] = (char)a; s64 = (short)b; d128[1] = d; i4096[4] = a * b;
  int r = sum(11, a, b, 3, 4, 5, 6, 7, 8, 9, 10, 11);
  printf("%u %u %u %u %d %d %g %d %c %d\n", MIS(c32, 32), MIS(&s64, 64), MIS(d128, 128), MIS(i4096, 4096),
         c32[0], s64, d128[1], i4096[4], after, r);
  return c32[0] + s64 + i4096[4];
}

// Many values live across calls: callee-saved registers and spills in a
// realigned frame.
long long live(int k) {
  int v[8] __attribute__((aligned(256)));
  long long a = k, b = k * 3, c = k * 5, d = k * 7, e = k * 11, f = k * 13, h = k * 17, i = k * 19;
  double x = k * 0.5, y = k * 0.25;
  for (int j = 0; j < 8; ++j) v[j] = j * k;
  long long r = a + sum(2, (int)b, (int)c) + d * e + f - h + i + (long long)(x * y) + v[7];
  r += a * b - c * d + e * f - h * i + v[3] + MIS(v, 256);
  return r;
}

// A frame beyond 32 KB with a frame pointer.
int large(int k) {
  int big[10000] __attribute__((aligned(64)));
  int tail __attribute__((aligned(32))) = k;
  for (int i = 0; i < 10000; ++i) big[i] = i ^ k;
  printf("%u %u\n", MIS(big, 64), MIS(&tail, 32));
  return big[9999] + big[0] + tail + sum(3, big[1], big[2], big[5000]);
}

// A leaf keeps no frame of its own unless it realigns one.
int leaf(int k) {
  int a[3] __attribute__((aligned(32)));
  a[2] = k;
  return a[2] + (int)MIS(a, 32);
}

int depth(int n) {
  int a[2] __attribute__((aligned(64))) = {n, n * n};
  if (MIS(a, 64)) return -1000;
  return n == 0 ? 0 : a[1] + depth(n - 1) + a[0];
}

int main(void) {
  printf("%d\n", reproducer(5));
  printf("%d\n", several(6, -7, 2.5));
  printf("%lld\n", live(9));
  printf("%d\n", large(3));
  printf("%d\n", depth(20));
  printf("%d\n", leaf(77));
  return 0;
}
