/* Bit-fields of many widths and signedness in structures passed and returned by value. */
#include <stdio.h>
/* The first five fields use 31 bits, so the 17-bit f cannot fit in what is left of that word. */
struct B1 { unsigned a:1; signed b:1; unsigned c:7; signed d:7; unsigned e:15; signed f:17; };
struct B2 { signed char x; signed g:3; unsigned h:29; short s; signed i:31; unsigned j:32; };
struct B3 { unsigned long long k:33; signed long long l:40; unsigned long long m:64; signed n:5; };
struct B4 { char c; int : 0; unsigned char p:4, q:4; unsigned short r:9; };
/* Negative terms convert to unsigned long long and wrap modulo 2^64, so a negative sum prints as a
   huge number. */
static unsigned long long h1(struct B1 b) { return (unsigned long long)b.a + b.b * 3 + b.c * 5 + b.d * 7 + b.e * 11 + (long long)b.f * 13; }
static long long h2(struct B2 b) { return b.x + b.g * 3 + (long long)b.h * 5 + b.s + (long long)b.i * 7 + (long long)b.j; }
/* Shifting m while it is still unsigned brings it below 2^61, so the cast cannot turn it negative. */
static long long h3(struct B3 b) { return (long long)b.k + (long long)b.l * 3 + (long long)(b.m >> 3) + b.n; }
/* Each assignment keeps only the field's low bits. For v = -3, a is 1, b is -1, c is 119 and e is
   29768. */
static struct B1 mk1(int v) { struct B1 b; b.a = v; b.b = v; b.c = v * 3; b.d = -v; b.e = v * 1000; b.f = -v * 4000; return b; }
/* Works on its own copy, so the caller's b2 is unchanged. Negating i = -0x40000000 gives
   0x40000000, which 31 signed bits cannot hold, so it wraps back to the same value. */
static struct B2 id2(struct B2 b) { b.g++; b.h--; b.i = -b.i; return b; }
static int h4(struct B4 b, struct B4 c) { return b.c + b.p * 16 + b.q + b.r + c.r * 1000 + c.p; }
int main(void) {
  for (int v = -3; v < 4; v++) { struct B1 b = mk1(v); printf("%d %d %u %d %u %d %llu\n", b.a, b.b, b.c, b.d, b.e, b.f, h1(b)); }
  struct B2 b2 = {-1, -4, 0x1fffffff, -2, -0x40000000, 0xffffffffu};
  struct B2 c2 = id2(b2);
  printf("%lld %lld %d %u %d %u\n", h2(b2), h2(c2), c2.g, c2.h, c2.i, c2.j);
  struct B3 b3 = {0x1ffffffffULL, -0x8000000000LL, 0xfedcba9876543210ULL, -16};
  printf("%lld %llx %lld %d\n", h3(b3), (unsigned long long)b3.k, (long long)b3.l, b3.n);
  /* k loses its top bit and becomes 0x1fffffffe; n wraps from 15 to -16. */
  b3.l += 5; b3.k <<= 1; b3.n = 15; b3.n++;
  printf("%lld %llx %lld %d\n", h3(b3), (unsigned long long)b3.k, (long long)b3.l, b3.n);
  struct B4 b4 = {3, 15, 7, 511}, c4 = {1, 2, 3, 256};
  /* The sum is 3 + 240 + 7 + 511 + 256000 + 2 = 256763. */
  printf("%d %d\n", h4(b4, c4), (int)sizeof(struct B4));
  return 0;
}
