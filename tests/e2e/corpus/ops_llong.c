/* Every operator on long long. */
#include <stdio.h>

static long long vals[] = {-1073741824LL, -12345LL, -1000LL, -7LL, -1LL, 0LL, 1LL, 2LL, 7LL, 1000LL, 12345LL, 1073741823LL};
#define N (int)(sizeof vals / sizeof vals[0])

int main(void) {
  int i, j;
  /* Unsigned, so the running hash may wrap modulo 2^64 without overflow. */
  unsigned long long sum = 0;
  for (i = 0; i < N; ++i) {
    long long a = vals[i];
    printf("a=%lld -a=%lld ~a=%lld !a=%d\n", a, -a, ~a, !a);
    { long long b = a; b++; ++b; b--; printf("inc=%lld\n", b); }
    for (j = 0; j < N; ++j) {
      long long b = vals[j];
      printf("%lld ", a + b);
      printf("%lld ", a - b);
      /* Products are printed only when both magnitudes are below 40000, so the largest is 12345 *
         12345 = 152399025. */
      if ((a < 0 ? -a : a) < 40000 && (b < 0 ? -b : b) < 40000) printf("%lld ", a * b);
      /* Leaves out zero divisors and the lowest value over -1. Division truncates toward zero: -7
         / 2 gives -3 with remainder -1. */
      if (b != 0 && !(b == -1 && a == vals[0])) printf("%lld %lld ", a / b, a % b);
      printf("%lld ", a & b);
      printf("%lld ", a | b);
      printf("%lld ", a ^ b);
      printf("%d%d%d%d%d%d ", a < b, a <= b, a > b, a >= b, a == b, a != b);
      printf("%d%d ", a && b, a || b);
      { long long c = a; c += b; c -= 1; c ^= b; c |= 1; c &= ~2; printf("%lld ", c); }
      /* Multiplying by 31 first makes the sum depend on the order of the pairs as well as their
         values. */
      sum = sum * 31 + (unsigned long long)(a ^ b);
      printf("\n");
    }
    /* Left shifts need a nonnegative a whose result still fits, so the limit is the maximum
       shifted right by the same count. */
    if (a >= 0 && (long long)a <= (9223372036854775807LL >> 0)) printf("<<0=%lld ", a << 0);
    printf(">>0=%lld ", a >> 0);
    if (a >= 0 && (long long)a <= (9223372036854775807LL >> 1)) printf("<<1=%lld ", a << 1);
    printf(">>1=%lld ", a >> 1);
    if (a >= 0 && (long long)a <= (9223372036854775807LL >> 3)) printf("<<3=%lld ", a << 3);
    printf(">>3=%lld ", a >> 3);
    if (a >= 0 && (long long)a <= (9223372036854775807LL >> 7)) printf("<<7=%lld ", a << 7);
    printf(">>7=%lld ", a >> 7);
    /* The limit is 0 at this count, so only a = 0 is shifted. */
    if (a >= 0 && (long long)a <= (9223372036854775807LL >> 63)) printf("<<63=%lld ", a << 63);
    printf(">>63=%lld ", a >> 63);
    printf("\n");
  }
  printf("sum=%llu\n", sum);
  return 0;
}
