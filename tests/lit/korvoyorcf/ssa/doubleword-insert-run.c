// Stores to unsigned and signed long long bit-fields of every place in the
// doubleword (at either end, across the word boundary, one bit wide, 63
// bits wide), fields updated from their own and other fields' values,
// doublewords with a field cleared, and fields or-ed in by hand: the
// doubleword inserts keep every value. Diffed with the reference build at
// -O2 and -O3.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: diff %t/ref %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3" %S/../../../e2e/run-c.sh %s' > %t/o3
// RUN: diff %t/ref %t/o3
// The inserts are made.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
// CHECK-LABEL: .set_fields:
// CHECK: rldimi
// CHECK-LABEL: .clear_fields:
// CHECK: rldimi
#include <stdio.h>

struct L { unsigned long long a : 12, b : 20, c : 30, d : 2; };
struct M { unsigned long long lo : 1, mid : 62, hi : 1; };
struct N { long long s : 7, t : 33, u : 24; };
struct W { unsigned long long x : 63, y : 1; };
struct P { unsigned long long p : 5, q : 40, r : 19; };

static const unsigned long long values[] = {0,          1,          0x7f,         0x80,         0xfff,
                                            0x1000,     0xfffff,    0x100000,     0x7fffffff,   0x80000000,
                                            0xffffffff, 0x100000000, 0x123456789abcdefULL, ~0ULL, 0x8000000000000000ULL,
                                            0x5555555555555555ULL, 0xaaaaaaaaaaaaaaaaULL};
#define COUNT (int)(sizeof values / sizeof values[0])

struct L l;
struct M m;
struct N n;
struct W w;
struct P pp;

__attribute__((noinline)) void set_fields(unsigned long long v, unsigned k) {
  l.a = v;
  l.b = v >> 3;
  l.c = k;
  l.d = v >> 62;
  m.lo = v;
  m.mid = v ^ k;
  m.hi = v >> 63;
  n.s = (long long)v;
  n.t = (long long)v >> 5;
  n.u = -(long long)k;
  w.x = v;
  w.y = k;
  pp.q = v + k;
  pp.p = k;
  pp.r = v >> 40;
}

__attribute__((noinline)) void update(struct L *s, struct P *t) {
  s->b = s->b + 1;
  s->c = s->a ^ s->c;
  s->a = s->d;
  t->q = t->q * 3;
  t->r = t->p + t->r;
}

__attribute__((noinline)) unsigned long long clear_fields(unsigned long long x) {
  return (x & ~0xff0000000ULL) ^ ((x & ~0xff00ULL) << 1) ^ (x & ~0x7ffffffffff0ULL) ^ (x & ~0x00ffff0000000000ULL);
}

__attribute__((noinline)) unsigned long long by_hand(unsigned long long x, unsigned long long y) {
  unsigned long long r = (x & ~0x0000ffffff000000ULL) | ((y << 24) & 0x0000ffffff000000ULL);
  r ^= (x & 0xffffffff00000000ULL) | (y & 0xffffffffULL);
  r ^= (x & ~0x3ffc0ULL) | ((y << 6) & 0x3ffc0ULL);
  r ^= (x & ~0xff00ULL) | ((y & 0xff) << 8);
  return r;
}

int main(void) {
  for (int i = 0; i < COUNT; ++i) {
    const unsigned long long v = values[i];
    const unsigned k = (unsigned)(values[(i + 5) % COUNT] >> (i % 7));
    set_fields(v, k);
    printf("%d: %llx %llx %llx %llx | %llx %llx %llx | %lld %lld %lld | %llx %llx | %llx %llx %llx\n", i,
           (unsigned long long)l.a, (unsigned long long)l.b, (unsigned long long)l.c, (unsigned long long)l.d,
           (unsigned long long)m.lo, (unsigned long long)m.mid, (unsigned long long)m.hi, (long long)n.s,
           (long long)n.t, (long long)n.u, (unsigned long long)w.x, (unsigned long long)w.y,
           (unsigned long long)pp.p, (unsigned long long)pp.q, (unsigned long long)pp.r);
    update(&l, &pp);
    printf("  %llx %llx %llx %llx | %llx %llx %llx\n", (unsigned long long)l.a, (unsigned long long)l.b,
           (unsigned long long)l.c, (unsigned long long)l.d, (unsigned long long)pp.p, (unsigned long long)pp.q,
           (unsigned long long)pp.r);
    printf("  %llx %llx\n", clear_fields(v), by_hand(v, values[(i + 3) % COUNT]));
  }
  return 0;
}
