/* Every operator on unsigned long long. */
#include <stdio.h>

static unsigned long long vals[] = {0ULL, 1ULL, 2ULL, 7ULL, 1000ULL, 12345ULL, 4294967295ULL, 18446744073709551615ULL, 9223372036854775808ULL};
#define N (int)(sizeof vals / sizeof vals[0])

int main(void) {
  int i, j;
  unsigned long long sum = 0;
  for (i = 0; i < N; ++i) {
    unsigned long long a = vals[i];
    /* Negation is modulo 2^64, so -a for 1 prints 18446744073709551615. */
    printf("a=%llu -a=%llu ~a=%llu !a=%d\n", a, -a, ~a, !a);
    { unsigned long long b = a; b++; ++b; b--; printf("inc=%llu\n", b); }
    for (j = 0; j < N; ++j) {
      unsigned long long b = vals[j];
      printf("%llu ", a + b);
      printf("%llu ", a - b);
      /* The product keeps its low 64 bits: the largest value times itself gives 1. */
      printf("%llu ", a * b);
      /* -1 converts to the largest value and vals[0] is 0, so besides zero divisors only 0 over
         18446744073709551615 is skipped. */
      if (b != 0 && !(b == -1 && a == vals[0])) printf("%llu %llu ", a / b, a % b);
      printf("%llu ", a & b);
      printf("%llu ", a | b);
      printf("%llu ", a ^ b);
      printf("%d%d%d%d%d%d ", a < b, a <= b, a > b, a >= b, a == b, a != b);
      printf("%d%d ", a && b, a || b);
      { unsigned long long c = a; c += b; c -= 1; c ^= b; c |= 1; c &= ~2; printf("%llu ", c); }
      sum = sum * 31 + (unsigned long long)(a ^ b);
      printf("\n");
    }
    /* Unsigned shifts discard the bits pushed out, so no range test is needed. */
    printf("<<0=%llu >>0=%llu ", a << 0, a >> 0);
    printf("<<1=%llu >>1=%llu ", a << 1, a >> 1);
    printf("<<3=%llu >>3=%llu ", a << 3, a >> 3);
    printf("<<7=%llu >>7=%llu ", a << 7, a >> 7);
    /* Only the lowest bit survives the left shift and only the highest the right one: 7 << 63
       gives 9223372036854775808. */
    printf("<<63=%llu >>63=%llu ", a << 63, a >> 63);
    printf("\n");
  }
  printf("sum=%llu\n", sum);
  return 0;
}
