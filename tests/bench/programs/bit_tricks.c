/* Bit manipulation: population counts, bit reversal, Gray codes, a sieve in bits. */
#include <stdio.h>
#include <stdlib.h>
/* Runs each bit routine over 50000 scattered values and a prime sieve, and mixes all results into
   one rotating hash, so a wrong bit anywhere tends to change the printed figure. */
#define LIMIT 200000
static unsigned sieve[LIMIT / 32 + 1];
static int popcount(unsigned x) { x = x - ((x >> 1) & 0x55555555u); x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u); return (int)((((x + (x >> 4)) & 0x0f0f0f0fu) * 0x01010101u) >> 24); }
static unsigned reverse(unsigned x) {
  x = ((x >> 1) & 0x55555555u) | ((x & 0x55555555u) << 1);
  x = ((x >> 2) & 0x33333333u) | ((x & 0x33333333u) << 2);
  x = ((x >> 4) & 0x0f0f0f0fu) | ((x & 0x0f0f0f0fu) << 4);
  x = ((x >> 8) & 0x00ff00ffu) | ((x & 0x00ff00ffu) << 8);
  return (x >> 16) | (x << 16);
}
static unsigned gray(unsigned x) { return x ^ (x >> 1); }
/* Undoes gray by folding with shifts 1, 2, 4, 8 and 16: 6 becomes 6 ^ 3 = 5, then 5 ^ 1 = 4, and
   gray(4) is 6. */
static unsigned ungray(unsigned g) { for (unsigned s = 1; s < 32; s <<= 1) g ^= g >> s; return g; }
static int primes(void) {
  for (int i = 0; i <= LIMIT / 32; i++) sieve[i] = 0;
  int n = 0;
  for (int i = 2; i < LIMIT; i++) {
    /* A set bit means composite; number 37 is bit 5 of word 1. */
    if (sieve[i >> 5] & (1u << (i & 31))) continue;
    n++;
    for (int j = i * 2; j < LIMIT; j += i) sieve[j >> 5] |= 1u << (j & 31);
  }
  return n;
}
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  unsigned h = 0;
  for (int r = 0; r < reps; r++) {
    for (unsigned i = 0; i < 50000; i++) {
      unsigned v = i * 2654435761u + (unsigned)r;
      h += (unsigned)popcount(v) + (reverse(v) >> 28) + (ungray(gray(v)) == v);
      h = (h << 3) | (h >> 29);
    }
    h ^= (unsigned)primes();
  }
  printf("bits %u\n", h);
  return 0;
}
