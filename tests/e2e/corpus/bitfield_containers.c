/* Bit-fields next to container boundaries: 32- and 64-bit containers, signed fields, compound assignment, a zero-width field, a union over fields; the bytes are printed. */
#include <stdio.h>
/* a and b together need 33 bits, one more than a 32-bit container holds, and so do c and d. */
struct A { unsigned a : 3; unsigned b : 30; unsigned c : 31; unsigned d : 2; };
/* The widths add up to exactly 64, filling one container. */
struct B { unsigned long long x : 20; unsigned long long y : 40; unsigned long long z : 4; };
struct C { signed a : 5; signed b : 27; signed c : 13; int d : 7; };
struct D { char c; unsigned short s : 9; unsigned short t : 9; unsigned char u : 3; };
struct E { long long big : 50; signed char sc : 4; unsigned long long tail : 14; };
union U { struct { unsigned lo : 16, hi : 16; } p; unsigned w; };
/* The zero-width field closes the current unit, so b starts in a new one. */
struct F { unsigned a : 1, : 0, b : 1; unsigned char c : 7, d : 2; };
/* Prints bytes in memory order, so the output depends on byte order and on where the fields are
   placed. */
static void dump(const void *p, int n) { const unsigned char *c = p; for (int i = 0; i < n; i++) printf("%02x", c[i]); printf("\n"); }
int main(void) {
  printf("sizes %u %u %u %u %u %u\n", (unsigned)sizeof(struct A), (unsigned)sizeof(struct B), (unsigned)sizeof(struct C),
         (unsigned)sizeof(struct D), (unsigned)sizeof(struct E), (unsigned)sizeof(struct F));
  struct A a = {5, 0x2aaaaaaa, 0x55555555, 3}; dump(&a, sizeof a);
  /* The field a.d keeps two bits: 3 << 1 is 6, stored as 2. */
  a.b += 0x12345; a.c ^= 0x7fffffff; a.a--; a.d <<= 1;
  printf("%u %x %x %u\n", a.a, a.b, a.c, a.d); dump(&a, sizeof a);
  struct B b = {0xfffff, 0xabcdef1234ULL, 9}; dump(&b, sizeof b);
  /* Results are cut to the field width: x goes from 0xfffff to 0, and z from 9 + 8 = 17 to 1. */
  b.y *= 3; b.x++; b.z = b.z + 8;
  printf("%llx %llx %llx\n", (unsigned long long)b.x, (unsigned long long)b.y, (unsigned long long)b.z); dump(&b, sizeof b);
  struct C c = {-16, -67108864, 4095, -64}; dump(&c, sizeof c);
  /* c.a reaches 15, the largest 5-bit signed value. c.b and c.c step past their limits and wrap,
     to 67108863 and -4096. */
  c.a += 31; c.b -= 1; c.c++; c.d = -c.d;
  printf("%d %d %d %d\n", c.a, c.b, c.c, c.d); dump(&c, sizeof c);
  struct D d = {'x', 511, 300, 7}; dump(&d, sizeof d);
  /* s wraps from 511 to 0 first, so u, computed from the stored s, becomes 1. */
  d.s++; d.t += d.u; d.u = d.s + 1;
  printf("%u %u %u\n", d.s, d.t, d.u); dump(&d, sizeof d);
  struct E e = {-1234567890123LL, -8, 16383}; dump(&e, sizeof e);
  e.big >>= 3; e.sc = e.sc + 15; e.tail = e.tail + 1;
  printf("%lld %d %llu\n", (long long)e.big, e.sc, (unsigned long long)e.tail); dump(&e, sizeof e);
  union U u; u.w = 0x12345678; printf("%x %x\n", u.p.lo, u.p.hi); u.p.lo = 0xbeef; printf("%x\n", u.w);
  /* c has seven bits, so 100 + 30 = 130 is stored as 2. */
  struct F f = {1, 1, 100, 3}; dump(&f, sizeof f); f.c += 30; f.d ^= 1; printf("%u %u %u %u\n", f.a, f.b, f.c, f.d);
  /* a.b has 30 bits and promotes to int, so the comparison with c.c = -4096 is signed and yields
     1. */
  int i = a.b > c.c; long long l = b.y + e.big; printf("%d %lld %d\n", i, l, (int)(c.b / 3));
  return 0;
}
