/* Instruction folding at its edges: sums that leave 32 bits, products
   that wrap, divisions by constants, identities, and a volatile that
   must be read again. Compare with the optimiser on (-Xpostopt). */
#include <stdio.h>

static int g(int x) { return x + 1; }

int main(void) {
  unsigned u = 0x7fffffffu, one = 1u;
  unsigned v = u + one;                 /* leaves the signed range */
  unsigned big = 0x10000u, m = big * big; /* the low word is 0 */
  int a = -7, b = 2, c = a / b;         /* truncates to -3 */
  unsigned ud = 0xfffffff0u, three = 3u, q = ud / three;
  int zero = 0, n = g(5), s = zero + n, p = n * 1, neg = n * -1, z = n * zero;
  int mask = -1, band = n & mask, bz = n & zero;
  int k = 12, l = 10, bor = k | l, bxor = k ^ l, bnot = ~k;
  volatile int vol = 5;
  int w = vol * 2;
  vol = 7;
  int w2 = vol * 2;
  long long wide = 0x7fffffffLL, w3 = wide + 1;
  printf("%u %u %d %u\n", v, m, c, q);
  printf("%d %d %d %d %d %d\n", s, p, neg, z, band, bz);
  printf("%d %d %d %d %d %lld\n", bor, bxor, bnot, w, w2, w3);
  return 0;
}
