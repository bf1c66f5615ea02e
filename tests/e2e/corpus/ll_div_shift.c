/* long long division, remainder and shifts at the limits: signed and unsigned, by variables and constants, every shift count. */
#include <stdio.h>
#include <limits.h>
static long long vals[] = {0, 1, -1, 2, -2, 3, -3, 7, -7, 10, -10, 255, -256, 65535, 65536, -65536,
  2147483647LL, -2147483647LL - 1, 2147483648LL, 4294967295LL, 4294967296LL, -4294967296LL,
  4294967297LL, 1000000007LL, 123456789012345LL, -123456789012345LL,
  0x7fffffffffffffffLL, -0x7fffffffffffffffLL - 1, 0x0123456789abcdefLL, -0x0123456789abcdefLL};
#define N (int)(sizeof vals / sizeof vals[0])
static unsigned long long h = 0;
/* Multiplying before the xor makes the result depend on the order of the values as well as on the
   values. */
static void mix(unsigned long long v) { h = h * 1000003ULL ^ v; }
int main(void) {
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) {
      long long a = vals[i], b = vals[j];
      unsigned long long ua = a, ub = b;
      /* The smallest value divided by -1 would be 2^63, which long long cannot hold, so that pair
         is left out along with zero divisors. */
      if (b != 0 && !(a == LLONG_MIN && b == -1)) { mix(a / b); mix(a % b); }
      if (ub != 0) { mix(ua / ub); mix(ua % ub); }
    }
  printf("div %llx\n", h);
  h = 0;
  for (int i = 0; i < N; i++) {
    long long a = vals[i];
    unsigned long long ua = a;
    /* Counts run from 0 to 63, because shifting by the full width of 64 is undefined. */
    for (int s = 0; s < 64; s++) { mix(a >> s); mix(ua >> s); mix(ua << s); }
    mix(a / 2); mix(a / 3); mix(a / 7); mix(a / 16); mix(a / -16); mix(a % 16); mix(a % 10); mix(a / 1000000000LL);
    mix(ua / 2); mix(ua / 3); mix(ua / 10); mix(ua % 16); mix(ua % 10); mix(ua / 4294967296ULL); mix(ua % 4294967296ULL);
    mix(a >> 31); mix(a >> 32); mix(a >> 33); mix(a >> 63); mix(ua << 31); mix(ua << 32); mix(ua << 33); mix(ua >> 63);
  }
  printf("shift %llx\n", h);
  /* a few shown directly */
  long long m = -7; unsigned long long u = 0xfedcba9876543210ULL; int s = 36;
  /* Division rounds toward zero and the shift rounds down: -7 / 2 is -3 with remainder -1, but -7
     >> 1 is -4. */
  printf("%lld %lld %lld %lld\n", m / 2, m % 2, m >> 1, (-m) >> 1);
  printf("%llx %llx %llx %llx\n", u >> s, u << s, (long long)u >> s, u / 3);
  printf("%lld %lld\n", LLONG_MIN / 2, LLONG_MIN % 3);
  int si = -5; unsigned ui = 5;
  /* The unsigned 5 fits long long, so the product is -25. Converted to unsigned, -5 becomes 2^64 -
     5 before it is divided. */
  printf("%lld %llu\n", (long long)si * ui, (unsigned long long)si / 3);
  return 0;
}
