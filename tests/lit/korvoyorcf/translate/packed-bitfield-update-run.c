// Compound assignments and increments of bit-fields whose container a
// packed structure makes wider than the field's type: an int field at an
// odd offset in a doubleword (bytes 8-15 here, the field in bytes 10-13),
// char and short fields across two or three bytes. The container was held
// in the field's type between its load and its store, so the store wrote
// the members beside the field with the sign of what was left (or zeros).
// A field across two doublewords is updated by a value read once, a
// volatile read among them (the value was saved as if it were an object,
// by its address, and the IR builder stopped with an internal error).
// A 64-bit field that does not start a byte ("unsigned long long m : 64"
// after three bits) was read and written as a whole doubleword at its
// first byte, over the field before it.
// Every member's bytes are printed after each step.
// REQUIRES: qemu-ppc64, powerpc-linux-gnu-gcc
// RUN: %S/../../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.O0.out
// RUN: diff %t.ref %t.O0.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t.O2.out
// RUN: diff %t.ref %t.O2.out
#include <stdio.h>
#include <string.h>
#pragma pack(push)
#pragma pack(1)
struct S {
  unsigned short f0;
  signed char f1;
  unsigned char f2, f3;
  short f4;
  volatile short f5;
  unsigned char f6;
  signed f7 : 29;
  unsigned u : 20;
  int f8;
};
struct P {
  unsigned char a : 7;
  unsigned char b : 3;
  unsigned short c : 12;
  short d : 13;
  signed char e : 5;
  unsigned char f : 6;
};
struct Q {
  short q0;
  signed char q1;
  unsigned short q2 : 7;
  long long q3 : 59;
  int q4;
};
struct W {
  char c;
  unsigned long long a : 3;
  unsigned long long m : 64;
  unsigned short z : 13;
};
#pragma pack(pop)
struct W w;
struct P h;
struct Q q;
struct S g = {0x50E0, -0x4e, 1, 0xAD, 0, 0x18E9, 0x77, -19293, 0xabcde, 1};
static void dump(const char* what, const struct S* p) {
  unsigned char b[sizeof *p];
  memcpy(b, p, sizeof *p);
  printf("%-4s ", what);
  for (unsigned i = 0; i < sizeof *p; ++i) printf("%02x", b[i]);
  printf(" %d %u %d\n", p->f7, p->u, p->f5);
}
static void dump_p(const char* what) {
  unsigned char b[sizeof h];
  memcpy(b, &h, sizeof h);
  printf("%-4s ", what);
  for (unsigned i = 0; i < sizeof h; ++i) printf("%02x", b[i]);
  printf(" %d %d %d %d %d %d\n", h.a, h.b, h.c, h.d, h.e, h.f);
}
volatile int one = 1;
static void dump_q(const char* what, long long r) {
  unsigned char b[sizeof q];
  memcpy(b, &q, sizeof q);
  printf("%-4s %llx ", what, (unsigned long long)r);
  for (unsigned i = 0; i < sizeof q; ++i) printf("%02x", b[i]);
  printf("\n");
}
int main(void) {
  struct S* p = &g;
  int r;
  dump("init", p);
  g.f7 |= one * 0x1234567; dump("or", p);
  g.f7 &= one * 0x0ff0ff0; dump("and", p);
  g.f7 = -one; dump("set", p);
  r = (g.f7 ^= 0x5a5a5a5 * one); dump("xor", p); printf("%d\n", r);
  r = g.f7++; dump("inc", p); printf("%d\n", r);
  p->f7 -= 1000 * one; dump("sub", p);
  p->f7 *= 3; dump("mul", p);
  p->f7 |= 0x1fffffff; dump("or1", p);
  p->f7 &= 0; dump("and0", p);
  g.u |= one << 19; dump("uor", p);
  g.u += 0xfffff * one; dump("uadd", p);
  r = --g.u; dump("udec", p); printf("%d\n", r);
  memset(&h, 0xff, sizeof h);
  h.b = 0; h.c = 5; h.d = -3; h.e = 1; h.f = 2; dump_p("init");
  h.b |= one * 2; dump_p("b|");
  h.b += one; dump_p("b+");
  h.c |= one * 0x100; dump_p("c|");
  h.c ^= one * 0xfff; dump_p("c^");
  h.d -= one * 100; dump_p("d-");
  h.d |= one * 0x800; dump_p("d|");
  h.e--; dump_p("e-");
  h.f |= one * 0x21; dump_p("f|");
  h.f *= 3; dump_p("f*");
  memset(&q, 0xa5, sizeof q);
  long long s = q.q3++; dump_q("q++", s);
  s = (q.q3 ^= (long long)(one * 331978LL)); dump_q("q^", s);
  s = (q.q3 += (long long)(one * -0x123456789LL)); dump_q("q+", s);
  s = (q.q3 |= (long long)one << 40); dump_q("q|", s);
  s = --q.q3; dump_q("--q", s);
  memset(&w, 0xa5, sizeof w);
  w.m = 5 * one;
  w.a = 2;
  s = (long long)(w.m ^= 135001ULL * one);
  s += (long long)w.m--;
  w.z += 7;
  memcpy(&q, &w, sizeof w);
  dump_q("w", s);
  printf("%llu %u %u\n", (unsigned long long)w.m, (unsigned)w.a, (unsigned)w.z);
  return 0;
}
