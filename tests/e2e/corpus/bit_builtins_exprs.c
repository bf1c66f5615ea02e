/* The bit builtins (clz, ctz, popcount, parity, ffs, bswap) inside larger expressions. */
#include <stdio.h>
static unsigned vals[] = {0, 1, 2, 3, 0x80000000u, 0x7fffffffu, 0xffffffffu, 0x00f000f0u, 12345678u};
static unsigned long long lvals[] = {0, 1, 0x8000000000000000ULL, 0xffffffffffffffffULL, 0x0000000100000000ULL,
                                    0x00000000ffffffffULL, 0x123456789abcdef0ULL};
int main(void) {
  for (int i = 0; i < 9; i++) {
    unsigned x = vals[i];
    /* clz and ctz are undefined for zero, hence the guard. For x = 2 the result is 30 + 3 * 1 =
       33. */
    int c = x ? __builtin_clz(x) + 3 * __builtin_ctz(x) : -1;
    /* ffs returns 0 for zero, so it needs no guard: x = 1 gives 1 + 0. */
    printf("%u: %d %d %d %d %08x %04x ", x, c, __builtin_popcount(x) * 2 - 1, __builtin_parity(x) ? 7 : 9,
           __builtin_ffs((int)x) + __builtin_ffs((int)(x >> 1)), __builtin_bswap32(x) ^ x,
           (unsigned)__builtin_bswap16((unsigned short)x));
    /* x | 1 keeps the clz argument nonzero, so x = 0 prints 31 - 0. */
    printf("%d\n", (x & 1) ? __builtin_popcount(x ^ (x >> 3)) : __builtin_clz(x | 1) - __builtin_popcount(x));
  }
  for (int i = 0; i < 7; i++) {
    unsigned long long x = lvals[i];
    /* Packs both counts into one number: 0x100000000 has 31 leading and 32 trailing zeros, giving
       3132. */
    int c = x ? __builtin_clzll(x) * 100 + __builtin_ctzll(x) : -1;
    printf("%d %d %d %d %016llx %d\n", c, __builtin_popcountll(x), __builtin_parityll(x), __builtin_ffsll((long long)x),
           __builtin_bswap64(x), (int)(__builtin_popcountll(x) > 32 ? __builtin_clzll(x | 1) : __builtin_popcountll(~x)));
  }
  unsigned acc = 0;
  /* k starts at 1 and only grows, so clz and ctz stay defined; the product wraps modulo 2^32. */
  for (unsigned k = 1; k < 2000; k += 37) acc += __builtin_popcount(k * 2654435761u) + __builtin_clz(k) * __builtin_ctz(k);
  /* The clzl result depends on the width of long: 47 for 64 bits, 15 for 32. */
  long l = 0x10000; printf("%u %d %d %d\n", acc, __builtin_clzl(l), __builtin_ctzl(l), __builtin_popcountl(l - 1));
  return 0;
}
