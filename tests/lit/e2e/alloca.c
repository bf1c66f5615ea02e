// alloca and __builtin_alloca: the block lies above the outgoing argument
// area (variadic callees after it store their registers there), locals,
// spills and formals in memory stay reachable while sp moves, and the
// caller's sp comes back at return.  Sizes 0, 1, odd and large, in a loop,
// and with a realigned local; values must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

void *alloca(unsigned);

#define MIS(p, a) ((unsigned)(p) & ((a) - 1))

int sum(int n, ...) {
  va_list ap;
  int s = 0;
  va_start(ap, n);
  for (int i = 0; i < n; ++i) s += va_arg(ap, int);
  va_end(ap);
  return s;
}

// Blocks made in a loop stay apart and keep their contents across
// variadic calls made after them.
int in_loop(int n) {
  char *blocks[8];
  int keep = 1000 + n;
  for (int i = 0; i < n; ++i) {
    blocks[i] = alloca(i * 7 + 1);
    memset(blocks[i], 'a' + i, i * 7 + 1);
    if (MIS(blocks[i], 16)) return -1;
  }
  int s = sum(10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < i * 7 + 1; ++j)
      if (blocks[i][j] != 'a' + i) return -2 - i;
  printf("loop %d %d %d\n", n, s, keep);
  return keep + s;
}

// Sizes 0, 1, odd and large; the formals past the eighth doubleword live
// in the caller's frame and are read after sp moved.
long long sizes(int a, int b, int c, int d, int e, int f, int g, int h, int i9, int i10) {
  char *z = __builtin_alloca(0);
  char *one = alloca(1);
  int *odd = alloca(37);
  char *large = alloca(100000);
  one[0] = 'q';
  for (int k = 0; k < 9; ++k) odd[k] = k * a;
  for (int k = 0; k < 100000; ++k) large[k] = (char)(k * 3);
  long long s = 0;
  for (int k = 0; k < 100000; ++k) s += large[k];
  printf("%c %d %lld %d %d %d\n", one[0], odd[8], s, i9, i10, MIS(z, 16) + MIS(large, 16));
  return s + a + b + c + d + e + f + g + h + i9 + i10;
}

// Many values live across the allocations: registers saved and spilled
// on a frame whose sp moves.
double live(int k, double x) {
  long long a = k, b = k * 3, c = k * 5, d = k * 7, e = k * 11;
  double y = x * 2, w = x / 4;
  int *p = alloca(k * sizeof(int));
  for (int i = 0; i < k; ++i) p[i] = i * i;
  int *q = alloca(16);
  q[0] = sum(3, p[1], p[2], p[k - 1]);
  return a + b * c - d + e + y * w + q[0] + p[k - 1];
}

int realigned(int n) {
  int big[4] __attribute__((aligned(64))) = {n, 2, 3, 4};
  int *p = alloca(n * sizeof(int));
  for (int i = 0; i < n; ++i) p[i] = big[i % 4] * i;
  printf("%u %d %d\n", MIS(big, 64), p[n - 1], sum(2, big[0], big[3]));
  return p[n - 1] + big[0];
}

int depth(int n) {
  int *p = alloca(24);
  p[0] = n;
  p[5] = n * 2;
  int r = n ? depth(n - 1) : 0;
  return r + p[0] + p[5];
}

int main(void) {
  printf("%d\n", in_loop(8));
  printf("%lld\n", sizes(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  printf("%g\n", live(13, 1.5));
  printf("%d\n", realigned(11));
  printf("%d\n", depth(30));
  // Used as a statement and in a condition.
  alloca(8);
  int got = 0;
  while (alloca(4) && got < 3) ++got;
  printf("%d\n", got);
  return 0;
}
