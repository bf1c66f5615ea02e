// Absolute values made from branches (x < 0 ? -x : x and its mirrored
// forms) give the reference's results: words whose register's upper half
// is not their extension (sums that wrap, products), INT_MIN (negation
// wraps in both builds), the result used as a long, an index and a
// divisor's operand, in loops and in a structure copied by value; and the
// forms that are no absolute value next to them. Diffed with the
// reference at -O2/-O3 and with 384 disabled.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -fwrapv -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2" "-O3" "-O2 -Xbranchless=2" "-O2 -Xopt_disable=384"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
#include <stdio.h>
#include <limits.h>

#define NI __attribute__((noinline))

NI int abs_lt(int x) { return x < 0 ? -x : x; }
NI int abs_le(int x) { if (x <= 0) x = -x; return x; }
NI int abs_gt(int x) { return x > 0 ? x : -x; }
NI int abs_ge(int x) { return 0 <= x ? x : -x; }
NI long abs_long(int x) { int a = x < 0 ? -x : x; return a; }
NI long abs_wide(int a, int b) { int s = a + b; if (s < 0) s = -s; return (long)s * 3; }
NI int abs_product(int a, int b) { int p = a * b; return p < 0 ? -p : p; }
NI int abs_index(const int *t, int x) { return t[(x < 0 ? -x : x) & 7]; }
NI int abs_div(int x, int d) { int a = x < 0 ? -x : x; return a / d; }
NI unsigned abs_unsigned(unsigned u) { int x = (int)u; return x < 0 ? -x : x; }
NI int negabs(int x) { return x < 0 ? x : -x; }
NI int other(int x, int y) { return y < 0 ? -x : x; }
NI int off_by_one(int x) { return x < 1 ? -x : x; }

typedef struct { int x, y; } V;
static V fold(V v) {
  if (v.x < 0) v.x = -v.x;
  if (v.y < 0) v.y = -v.y;
  if (v.x > 100) v.x = 200 - v.x;
  return v;
}

static const int vals[] = {0, 1, -1, 2, -2, 7, -7, 1000, -1000, 0x7fffffff, -0x7fffffff, INT_MIN, 0x40000000, -0x40000000};
#define N (int)(sizeof vals / sizeof vals[0])

int main(void) {
  static const int table[8] = {3, 1, 4, 1, 5, 9, 2, 6};
  unsigned h = 0;
  for (int i = 0; i < N; i++) {
    int x = vals[i];
    printf("%d: %d %d %d %d %ld %d %d %d %d %u\n", x, abs_lt(x), abs_le(x), abs_gt(x), abs_ge(x), abs_long(x),
           abs_index(table, x), abs_div(x, 3), negabs(x), off_by_one(x), abs_unsigned((unsigned)x));
    for (int j = 0; j < N; j++) {
      h = h * 31 + (unsigned)abs_wide(x, vals[j]);
      h = h * 31 + (unsigned)abs_product(x, vals[j]);
      h = h * 31 + (unsigned)other(x, vals[j]);
    }
  }
  printf("pairs %u\n", h);
  // In a loop: sum of absolute differences, kept as a long.
  long sad = 0;
  int run = 0;
  for (int i = 0; i < 1000; i++) {
    int a = (i * 7919) % 2001 - 1000, b = (i * 104729) % 1999 - 999;
    int d = a - b;
    sad += d < 0 ? -d : d;
    int e = a ^ b;
    if (e < 0) e = -e;
    run = run * 3 + e;
  }
  printf("sad %ld run %d\n", sad, run);
  V v = {-5, 7}, w = {150, -150};
  for (int i = 0; i < 50; i++) {
    v = fold((V){v.x - 9, v.y + 13});
    w = fold((V){w.y + 3, w.x - 3});
  }
  printf("v %d %d w %d %d\n", v.x, v.y, w.x, w.y);
  return 0;
}
