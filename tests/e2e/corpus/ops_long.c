/* Every operator on long. */
#include <stdio.h>

static long vals[] = {-16384, -12345, -1000, -7, -1, 0, 1, 2, 7, 1000, 12345, 16383};
#define N (int)(sizeof vals / sizeof vals[0])

int main(void) {
  int i, j;
  unsigned long long sum = 0;
  for (i = 0; i < N; ++i) {
    long a = vals[i];
    printf("a=%ld -a=%ld ~a=%ld !a=%d\n", a, -a, ~a, !a);
    { long b = a; b++; ++b; b--; printf("inc=%ld\n", b); }
    for (j = 0; j < N; ++j) {
      long b = vals[j];
      printf("%ld ", a + b);
      printf("%ld ", a - b);
      /* Every value has a magnitude of at most 16384, so all products pass; the largest is
         268435456. */
      if ((a < 0 ? -a : a) < 40000 && (b < 0 ? -b : b) < 40000) printf("%ld ", a * b);
      /* Skips division by zero and -16384 / -1; a remainder takes the sign of a, so -7 % 2 is -1. */
      if (b != 0 && !(b == -1 && a == vals[0])) printf("%ld %ld ", a / b, a % b);
      printf("%ld ", a & b);
      printf("%ld ", a | b);
      printf("%ld ", a ^ b);
      printf("%d%d%d%d%d%d ", a < b, a <= b, a > b, a >= b, a == b, a != b);
      printf("%d%d ", a && b, a || b);
      { long c = a; c += b; c -= 1; c ^= b; c |= 1; c &= ~2; printf("%ld ", c); }
      /* A negative a ^ b converts modulo 2^64, which keeps the hash independent of the width of
         long. */
      sum = sum * 31 + (unsigned long long)(a ^ b);
      printf("\n");
    }
    /* The limits use the 32-bit maximum, so the printed left shifts fit even where long has 32
       bits. */
    if (a >= 0 && (long)a <= (2147483647L >> 0)) printf("<<0=%ld ", a << 0);
    printf(">>0=%ld ", a >> 0);
    if (a >= 0 && (long)a <= (2147483647L >> 1)) printf("<<1=%ld ", a << 1);
    printf(">>1=%ld ", a >> 1);
    if (a >= 0 && (long)a <= (2147483647L >> 3)) printf("<<3=%ld ", a << 3);
    printf(">>3=%ld ", a >> 3);
    /* The limit is 16777215, which 16383 passes, printing 2097024. */
    if (a >= 0 && (long)a <= (2147483647L >> 7)) printf("<<7=%ld ", a << 7);
    printf(">>7=%ld ", a >> 7);
    /* Only a = 0 is within the limit of 0. */
    if (a >= 0 && (long)a <= (2147483647L >> 31)) printf("<<31=%ld ", a << 31);
    printf(">>31=%ld ", a >> 31);
    printf("\n");
  }
  printf("sum=%llu\n", sum);
  return 0;
}
