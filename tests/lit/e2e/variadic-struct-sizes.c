// Structures of every small size through the ellipsis, after 0 to 8
// words so that they start at every doubleword of the register area,
// straddle r10 and memory (a 16-byte one at doubleword 7), or lie wholly
// in memory.  The caller places a structure under 8 bytes right-justified
// in its doubleword and a larger one left-justified from its first
// doubleword; va_arg must read each where it was placed (a 12-byte one
// came back shifted by 4 bytes).  Values must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O0
// RUN: diff %t.ref %t.O0
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xmopt=1 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.m1
// RUN: diff %t.ref %t.m1
#include <stdarg.h>
#include <stdio.h>

#define SIZES(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(12) X(15) X(16) X(20) X(24)
#define DECLARE(n) struct C##n { char c[n]; };
SIZES(DECLARE)
struct I12 { int a, b, c; };
struct D16 { double x, y; };

static unsigned sum_bytes(const char *p, int n) {
  unsigned s = 0;
  for (int i = 0; i < n; ++i) s = s * 31 + (unsigned char)p[i];
  return s;
}

// n leading ints, then one structure of each size, an I12, a D16 and a
// closing int.
static void show(int n, ...) {
  va_list ap;
  va_start(ap, n);
  int lead = 0;
  for (int i = 0; i < n; ++i) lead += va_arg(ap, int);
  printf("%d:%d", n, lead);
#define READ(k)                                \
  {                                            \
    struct C##k v = va_arg(ap, struct C##k);   \
    printf(" %u", sum_bytes(v.c, k));          \
  }
  SIZES(READ)
  struct I12 t = va_arg(ap, struct I12);
  struct D16 d = va_arg(ap, struct D16);
  int tail = va_arg(ap, int);
  va_end(ap);
  printf(" | %d %d %d | %g %g | %d\n", t.a, t.b, t.c, d.x, d.y, tail);
}

// The larger ones first: a 16-byte structure (and a 16-byte one of
// doubles) starting at every doubleword, r10 and memory at doubleword 7.
static void show_big(int n, ...) {
  va_list ap;
  va_start(ap, n);
  int lead = 0;
  for (int i = 0; i < n; ++i) lead += va_arg(ap, int);
  struct C16 a = va_arg(ap, struct C16);
  struct D16 d = va_arg(ap, struct D16);
  struct I12 t = va_arg(ap, struct I12);
  struct C20 b = va_arg(ap, struct C20);
  struct C9 c = va_arg(ap, struct C9);
  int tail = va_arg(ap, int);
  va_end(ap);
  printf("%d:%d %u %g %g %d %d %d %u %u %d\n", n, lead, sum_bytes(a.c, 16), d.x, d.y, t.a, t.b, t.c,
         sum_bytes(b.c, 20), sum_bytes(c.c, 9), tail);
}

#define FILL(k)                                         \
  struct C##k c##k;                                     \
  for (int i = 0; i < k; ++i) c##k.c[i] = (char)(k * 7 + i * 3 + 1);
#define ARGS c1, c2, c3, c4, c5, c6, c7, c8, c9, c12, c15, c16, c20, c24, t, d, 99

int main(void) {
  SIZES(FILL)
  struct I12 t = {7, 8, 9};
  struct D16 d = {5.5, 6.25};
  show(0, ARGS);
  show(1, 10, ARGS);
  show(2, 10, 11, ARGS);
  show(3, 10, 11, 12, ARGS);
  show(4, 10, 11, 12, 13, ARGS);
  show(5, 10, 11, 12, 13, 14, ARGS);
  show(6, 10, 11, 12, 13, 14, 15, ARGS);
  show(7, 10, 11, 12, 13, 14, 15, 16, ARGS);
  show(8, 10, 11, 12, 13, 14, 15, 16, 17, ARGS);
#define BIG c16, d, t, c20, c9, -5
  show_big(0, BIG);
  show_big(1, 10, BIG);
  show_big(2, 10, 11, BIG);
  show_big(3, 10, 11, 12, BIG);
  show_big(4, 10, 11, 12, 13, BIG);
  show_big(5, 10, 11, 12, 13, 14, BIG);
  show_big(6, 10, 11, 12, 13, 14, 15, BIG);
  show_big(7, 10, 11, 12, 13, 14, 15, 16, BIG);
  return 0;
}
