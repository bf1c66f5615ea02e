/* Every operator on unsigned short. */
#include <stdio.h>

static unsigned short vals[] = {0U, 1U, 2U, 7U, 100U, 65534U, 65535U};
#define N (int)(sizeof vals / sizeof vals[0])

int main(void) {
  int i, j;
  unsigned long long sum = 0;
  for (i = 0; i < N; ++i) {
    unsigned short a = vals[i];
    /* a is promoted to int, so ~a sets the upper bits too and prints 4294967295 for 0, not 65535. */
    printf("a=%u -a=%u ~a=%u !a=%d\n", a, -a, ~a, !a);
    { unsigned short b = a; b++; ++b; b--; printf("inc=%u\n", b); }
    for (j = 0; j < N; ++j) {
      unsigned short b = vals[j];
      /* The sum is not cut to 16 bits: 65535 + 1 prints 65536. */
      printf("%u ", a + b);
      printf("%u ", a - b);
      printf("%u ", a * b);
      /* b lies between 0 and 65535 after promotion and never equals -1, so only zero divisors are
         skipped. */
      if (b != 0 && !(b == -1 && a == vals[0])) printf("%u %u ", a / b, a % b);
      printf("%u ", a & b);
      printf("%u ", a | b);
      printf("%u ", a ^ b);
      printf("%d%d%d%d%d%d ", a < b, a <= b, a > b, a >= b, a == b, a != b);
      printf("%d%d ", a && b, a || b);
      { unsigned short c = a; c += b; c -= 1; c ^= b; c |= 1; c &= ~2; printf("%u ", c); }
      /* Both operands are nonnegative, so a ^ b stays within 0 to 65535 and adds no sign bits. */
      sum = sum * 31 + (unsigned long long)(a ^ b);
      printf("\n");
    }
    printf("<<0=%u >>0=%u ", a << 0, a >> 0);
    printf("<<1=%u >>1=%u ", a << 1, a >> 1);
    printf("<<3=%u >>3=%u ", a << 3, a >> 3);
    printf("<<7=%u >>7=%u ", a << 7, a >> 7);
    /* 65535 << 15 is 2147450880, which still fits in int. */
    printf("<<15=%u >>15=%u ", a << 15, a >> 15);
    printf("<<31=%u >>31=%u ", a << 31, a >> 31);
    printf("\n");
  }
  printf("sum=%llu\n", sum);
  return 0;
}
