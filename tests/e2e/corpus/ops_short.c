/* Every operator on short. */
#include <stdio.h>

static short vals[] = {-32768, -32767, -100, -7, -1, 0, 1, 3, 7, 100, 32766, 32767};
#define N (int)(sizeof vals / sizeof vals[0])

int main(void) {
  int i, j;
  unsigned long long sum = 0;
  for (i = 0; i < N; ++i) {
    short a = vals[i];
    /* a is promoted to int first, so negating -32768 prints 32768 instead of wrapping. */
    printf("a=%d -a=%d ~a=%d !a=%d\n", a, -a, ~a, !a);
    { short b = a; b++; ++b; b--; printf("inc=%d\n", b); }
    for (j = 0; j < N; ++j) {
      short b = vals[j];
      printf("%d ", a + b);
      printf("%d ", a - b);
      /* The extreme product, -32768 * -32768 = 1073741824, still fits in int. */
      printf("%d ", a * b);
      /* Drops zero divisors and -32768 / -1. */
      if (b != 0 && !(b == -1 && a == vals[0])) printf("%d %d ", a / b, a % b);
      printf("%d ", a & b);
      printf("%d ", a | b);
      printf("%d ", a ^ b);
      printf("%d%d%d%d%d%d ", a < b, a <= b, a > b, a >= b, a == b, a != b);
      printf("%d%d ", a && b, a || b);
      { short c = a; c += b; c -= 1; c ^= b; c |= 1; c &= ~2; printf("%d ", c); }
      /* a ^ b is an int, so a negative result is sign-extended to 64 bits before it is added. */
      sum = sum * 31 + (unsigned long long)(a ^ b);
      printf("\n");
    }
    /* Shifts act on the promoted int, so the limits come from the int maximum, not the short one. */
    if (a >= 0 && (int)a <= (2147483647 >> 0)) printf("<<0=%d ", a << 0);
    printf(">>0=%d ", a >> 0);
    if (a >= 0 && (int)a <= (2147483647 >> 1)) printf("<<1=%d ", a << 1);
    printf(">>1=%d ", a >> 1);
    if (a >= 0 && (int)a <= (2147483647 >> 3)) printf("<<3=%d ", a << 3);
    printf(">>3=%d ", a >> 3);
    if (a >= 0 && (int)a <= (2147483647 >> 7)) printf("<<7=%d ", a << 7);
    printf(">>7=%d ", a >> 7);
    /* The limit is 65535, so even 32767 is shifted, giving 1073709056. */
    if (a >= 0 && (int)a <= (2147483647 >> 15)) printf("<<15=%d ", a << 15);
    printf(">>15=%d ", a >> 15);
    /* Only zero passes here, since any set bit would reach or cross the sign bit. */
    if (a >= 0 && (int)a <= (2147483647 >> 31)) printf("<<31=%d ", a << 31);
    printf(">>31=%d ", a >> 31);
    printf("\n");
  }
  printf("sum=%llu\n", sum);
  return 0;
}
