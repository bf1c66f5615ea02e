/*
 * Runs hand-written bit routines over fixed patterns and prints the results, then shifts a 64-bit
 * value.
 */
#include <stdio.h>
/* v & (v - 1) clears the lowest set bit, so the loop runs once per set bit. */
static int popcount(unsigned v) { int c = 0; while (v) { v &= v - 1; c++; } return c; }
static unsigned reverse_bits(unsigned v) { unsigned r = 0; int i; for (i = 0; i < 32; ++i) { r = (r << 1) | (v & 1); v >>= 1; } return r; }
/* n must be 1 to 31, since a shift by 32 is undefined. */
static unsigned rotl(unsigned v, int n) { return (v << n) | (v >> (32 - n)); }
/* Without the zero check the loop would never end. */
static int clz64(unsigned long long v) { int n = 0; if (!v) return 64; while (!(v & (1ULL << 63))) { v <<= 1; n++; } return n; }
int main(void) {
  unsigned vals[] = {0, 1, 0x80000000u, 0xdeadbeefu, 0x12345678u, 0xffffffffu, 0x0f0f0f0fu};
  int i;
  for (i = 0; i < 7; ++i)
    printf("%08x pop=%d rev=%08x rotl7=%08x lowbit=%08x\n", vals[i], popcount(vals[i]), reverse_bits(vals[i]), rotl(vals[i], 7), vals[i] & -vals[i]);
  printf("%d %d %d\n", clz64(1), clz64(0x8000000000000000ULL), clz64(0x00ff000000000000ULL));
  {
    unsigned long long x = 0x0123456789abcdefULL;
    printf("%016llx %016llx %016llx\n", x >> 12, x << 20, ~x ^ (x >> 1));
  }
  return 0;
}
