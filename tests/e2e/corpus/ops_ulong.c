/* Every operator on unsigned long. */
#include <stdio.h>

static unsigned long vals[] = {0U, 1U, 2U, 7U, 1000U, 12345U, 65535U, 4294967295U, 2147483648U};
#define N (int)(sizeof vals / sizeof vals[0])

int main(void) {
  int i, j;
  unsigned long long sum = 0;
  for (i = 0; i < N; ++i) {
    unsigned long a = vals[i];
    /* Negation and complement wrap at the width of long, so the output for nonzero a differs
       between 32 and 64 bits. */
    printf("a=%lu -a=%lu ~a=%lu !a=%d\n", a, -a, ~a, !a);
    { unsigned long b = a; b++; ++b; b--; printf("inc=%lu\n", b); }
    for (j = 0; j < N; ++j) {
      unsigned long b = vals[j];
      printf("%lu ", a + b);
      printf("%lu ", a - b);
      printf("%lu ", a * b);
      /* -1 converts to the largest unsigned long, which 4294967295 matches only when long has 32
         bits; then 0 over it is skipped. */
      if (b != 0 && !(b == -1 && a == vals[0])) printf("%lu %lu ", a / b, a % b);
      printf("%lu ", a & b);
      printf("%lu ", a | b);
      printf("%lu ", a ^ b);
      printf("%d%d%d%d%d%d ", a < b, a <= b, a > b, a >= b, a == b, a != b);
      printf("%d%d ", a && b, a || b);
      { unsigned long c = a; c += b; c -= 1; c ^= b; c |= 1; c &= ~2; printf("%lu ", c); }
      sum = sum * 31 + (unsigned long long)(a ^ b);
      printf("\n");
    }
    printf("<<0=%lu >>0=%lu ", a << 0, a >> 0);
    printf("<<1=%lu >>1=%lu ", a << 1, a >> 1);
    printf("<<3=%lu >>3=%lu ", a << 3, a >> 3);
    printf("<<7=%lu >>7=%lu ", a << 7, a >> 7);
    /* A count of 31 is valid for either width; 7 << 31 gives 2147483648 with 32 bits and
       15032385536 with 64. */
    printf("<<31=%lu >>31=%lu ", a << 31, a >> 31);
    printf("\n");
  }
  printf("sum=%llu\n", sum);
  return 0;
}
