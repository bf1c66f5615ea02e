// The records of an operation's operands are given back once the
// operation's node holds copies of them, and the next nodes are made in
// them: a number's leaf and an operand operation's node only, never a
// variable's leaf (shared by every use) or a tree another translation may
// keep. Long chains of mixed types, folded operands (x*1, 0+x, 3*4), casts
// and compares between the operations, constants of every width,
// compound assignments and a static constant read for its value each
// compute what the reference build computes. Run at each level and diffed
// with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in -O0 -O1 -O2 "-O0 -g"; do \
// RUN:   KORVO_E2E_CFLAGS="$o" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O0: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O0 -g: same

#include <stdio.h>

#define T4(x, i) x * (i) + x * ((i) + 1) + x * ((i) + 2) + x * ((i) + 3)
#define T16(x, i) T4(x, i) + T4(x, (i) + 4) + T4(x, (i) + 8) + T4(x, (i) + 12)
#define T64(x, i) T16(x, i) + T16(x, (i) + 16) + T16(x, (i) + 32) + T16(x, (i) + 48)
#define T256(x, i) T64(x, i) + T64(x, (i) + 64) + T64(x, (i) + 128) + T64(x, (i) + 192)

static const int limit = 77;

int sum_int(int x) { return T256(x, 40000) + T64(x, 1); }
unsigned sum_unsigned(unsigned x) { return T64(x, 4000000000u) - T16(x, 7u); }
long long sum_long(long long x) { return T64(x, 0x123456789LL) + T16(x, -5LL); }
double sum_double(double x) { return T64(x, 0.5) + T16(x, 1e10) - T4(x, -3.25); }
float sum_float(float x) { return T16(x, 0.125f) * 2.0f + T4(x, 3.0f); }

int mixed(int x, short s, signed char c, unsigned char u) {
  return x * 1 + 0 + x + 3 * 4 + (x * 0) + s * 70000 + c * -3 + u * 300 + (x < 5) * 9 + (x == 7) +
         (x != s) * 11 + (long long)x * 3000000000LL / 1000 + (short)(x * 40000) + (c ^ 0x55) + (u | 0x100) +
         (x & 0xff00) + (x << 3) + (x >> 1) + (x % 7) + (x / 3) + limit * x + (limit - x) * 2;
}

int compound(int x) {
  int r = 1;
  r += x * 3 + 4 * x + 5;
  r *= x * 2 + 1;
  r -= (x + 1) * (x + 2) + 3 * (x - 4);
  r ^= x * 9 + 17;
  r <<= (x & 3) + 1;
  return r + (r > x * 4 + 2) + (x * 5 - 3 < r * 2 + 1);
}

int shared_leaf(int x) {
  int y = x * 2 + 1;
  return (y + x) * (y - x) + (y * y + x * x) * 3 + (y + 1) * (x + 1) + y * 7 + x * 11 + y + x;
}

int main(void) {
  static const int xs[] = {0, 1, -1, 7, 12345, -98765};
  for (unsigned i = 0; i < sizeof xs / sizeof xs[0]; ++i) {
    int x = xs[i];
    printf("%d %u %lld %.6g %.6g\n", sum_int(x), sum_unsigned((unsigned)x), sum_long(x), sum_double(x / 3.0),
           (double)sum_float((float)x / 5.0f));
    printf("%d %d %d\n", mixed(x, (short)(x * 3), (signed char)x, (unsigned char)(x + 9)), compound(x),
           shared_leaf(x));
  }
  return 0;
}
