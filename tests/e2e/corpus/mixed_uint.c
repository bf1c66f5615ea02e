/* unsigned int against every arithmetic type: the usual arithmetic conversions. */
#include <stdio.h>

/* Every block pairs each a with each element of b, whose type changes from block to block. A row
   holds the block's number, sum, difference, product, three comparison digits and, where allowed,
   the quotient, with a remainder for integer types. The printf conversions have to follow the
   common type of a and b[j], so changing the type of b means changing them too. */
int main(void) {
  int i, j;
  unsigned int a[] = {0U, 1U, 3000000000U, 4294967295U};
  { signed char b[] = {-100, -1, 0, 7, 127};
    for (i = 0; i < (int)(sizeof a / sizeof a[0]); ++i)
      for (j = 0; j < (int)(sizeof b / sizeof b[0]); ++j) {
        /* b[j] is promoted to int and then converted to unsigned, so -1 becomes 4294967295: 0 + -1
           prints that value and 1 < -1 is true. */
        printf("%d: %u %u %u%d%d%d ", 0, a[i] + b[j], a[i] - b[j], a[i] * b[j], a[i] < b[j], a[i] == b[j], a[i] > b[j]);
        /* The long constant converts to 0 as unsigned int, so besides zero divisors this skips a =
           0 with b = -1. */
        if (b[j] != 0 && !((unsigned int)a[i] == (unsigned int)(-9223372036854775807LL - 1) && (unsigned int)b[j] == (unsigned int)-1)) printf("%u %u", a[i] / b[j], a[i] % b[j]);
        printf("\n");
      }
  }
  { unsigned char b[] = {0, 1, 200, 255};
    for (i = 0; i < (int)(sizeof a / sizeof a[0]); ++i)
      for (j = 0; j < (int)(sizeof b / sizeof b[0]); ++j) {
        /* unsigned char values keep their value through promotion, but the result still wraps: 0 -
           200 gives 4294967096. */
        printf("%d: %u %u %u%d%d%d ", 1, a[i] + b[j], a[i] - b[j], a[i] * b[j], a[i] < b[j], a[i] == b[j], a[i] > b[j]);
        /* No element here converts to 4294967295, so zero is the only divisor skipped. */
        if (b[j] != 0 && !((unsigned int)a[i] == (unsigned int)(-9223372036854775807LL - 1) && (unsigned int)b[j] == (unsigned int)-1)) printf("%u %u", a[i] / b[j], a[i] % b[j]);
        printf("\n");
      }
  }
  { short b[] = {-30000, -1, 0, 300};
    for (i = 0; i < (int)(sizeof a / sizeof a[0]); ++i)
      for (j = 0; j < (int)(sizeof b / sizeof b[0]); ++j) {
        /* -30000 converts to 4294937296, which makes 3000000000 < -30000 true. */
        printf("%d: %u %u %u%d%d%d ", 2, a[i] + b[j], a[i] - b[j], a[i] * b[j], a[i] < b[j], a[i] == b[j], a[i] > b[j]);
        /* Division uses the converted divisor: 4294967295 / -30000 gives 1 with remainder 29999. */
        if (b[j] != 0 && !((unsigned int)a[i] == (unsigned int)(-9223372036854775807LL - 1) && (unsigned int)b[j] == (unsigned int)-1)) printf("%u %u", a[i] / b[j], a[i] % b[j]);
        printf("\n");
      }
  }
  { unsigned short b[] = {0, 5, 65535};
    for (i = 0; i < (int)(sizeof a / sizeof a[0]); ++i)
      for (j = 0; j < (int)(sizeof b / sizeof b[0]); ++j) {
        /* The product is reduced modulo 2^32, so 4294967295 * 65535 prints 4294901761. */
        printf("%d: %u %u %u%d%d%d ", 3, a[i] + b[j], a[i] - b[j], a[i] * b[j], a[i] < b[j], a[i] == b[j], a[i] > b[j]);
        /* 65535 stays 65535 when converted, and 4294967295 divides by it exactly, giving 65537 and
           remainder 0. */
        if (b[j] != 0 && !((unsigned int)a[i] == (unsigned int)(-9223372036854775807LL - 1) && (unsigned int)b[j] == (unsigned int)-1)) printf("%u %u", a[i] / b[j], a[i] % b[j]);
        printf("\n");
      }
  }
  { int b[] = {-30000, -1, 0, 77, 40000};
    for (i = 0; i < (int)(sizeof a / sizeof a[0]); ++i)
      for (j = 0; j < (int)(sizeof b / sizeof b[0]); ++j) {
        /* 4294967295 == -1 is true here, because the int operand is converted to unsigned; the
           digits are 010. */
        printf("%d: %u %u %u%d%d%d ", 4, a[i] + b[j], a[i] - b[j], a[i] * b[j], a[i] < b[j], a[i] == b[j], a[i] > b[j]);
        /* An ordinary positive divisor is unaffected by the conversion: 3000000000 / 77 gives
           38961038 with remainder 74. */
        if (b[j] != 0 && !((unsigned int)a[i] == (unsigned int)(-9223372036854775807LL - 1) && (unsigned int)b[j] == (unsigned int)-1)) printf("%u %u", a[i] / b[j], a[i] % b[j]);
        printf("\n");
      }
  }
  { unsigned int b[] = {0U, 1U, 3000000000U, 4294967295U};
    for (i = 0; i < (int)(sizeof a / sizeof a[0]); ++i)
      for (j = 0; j < (int)(sizeof b / sizeof b[0]); ++j) {
        /* Both sides already share a type, and wrapping shows in both directions: 3000000000 +
           3000000000 gives 1705032704 and 1 - 3000000000 gives 1294967297. */
        printf("%d: %u %u %u%d%d%d ", 5, a[i] + b[j], a[i] - b[j], a[i] * b[j], a[i] < b[j], a[i] == b[j], a[i] > b[j]);
        /* 4294967295 equals (unsigned int)-1, so its pairing with a = 0 is left out. */
        if (b[j] != 0 && !((unsigned int)a[i] == (unsigned int)(-9223372036854775807LL - 1) && (unsigned int)b[j] == (unsigned int)-1)) printf("%u %u", a[i] / b[j], a[i] % b[j]);
        printf("\n");
      }
  }
  { long b[] = {-40000L, -1L, 5L, 12345L};
    for (i = 0; i < (int)(sizeof a / sizeof a[0]); ++i)
      for (j = 0; j < (int)(sizeof b / sizeof b[0]); ++j) {
        /* The common type depends on the platform. A 64-bit long holds every unsigned int, so 1 <
           -1L is false; with a 32-bit long both sides become unsigned long and it is true. */
        printf("%d: %lu %lu %lu%d%d%d ", 6, a[i] + b[j], a[i] - b[j], a[i] * b[j], a[i] < b[j], a[i] == b[j], a[i] > b[j]);
        /* With a 32-bit long the constant converts to 0 and the pair 0, -1 is skipped. With 64
           bits it is 2^63, which a never reaches, so only zero divisors are skipped. */
        if (b[j] != 0 && !((unsigned long)a[i] == (unsigned long)(-9223372036854775807LL - 1) && (unsigned long)b[j] == (unsigned long)-1)) printf("%lu %lu", a[i] / b[j], a[i] % b[j]);
        printf("\n");
      }
  }
  { unsigned long b[] = {0UL, 9UL, 4000000000UL};
    for (i = 0; i < (int)(sizeof a / sizeof a[0]); ++i)
      for (j = 0; j < (int)(sizeof b / sizeof b[0]); ++j) {
        /* The sum 3000000000 + 4000000000 is 7000000000 with a 64-bit long but wraps to 2705032704
           with 32 bits. */
        printf("%d: %lu %lu %lu%d%d%d ", 7, a[i] + b[j], a[i] - b[j], a[i] * b[j], a[i] < b[j], a[i] == b[j], a[i] > b[j]);
        if (b[j] != 0 && !((unsigned long)a[i] == (unsigned long)(-9223372036854775807LL - 1) && (unsigned long)b[j] == (unsigned long)-1)) printf("%lu %lu", a[i] / b[j], a[i] % b[j]);
        printf("\n");
      }
  }
  { long long b[] = {-3000000000LL, -1LL, 0LL, 3LL, 3000000000LL};
    for (i = 0; i < (int)(sizeof a / sizeof a[0]); ++i)
      for (j = 0; j < (int)(sizeof b / sizeof b[0]); ++j) {
        /* a converts to long long without changing value, so negative elements stay negative and 1
           < -1 is false, unlike in the int block. */
        printf("%d: %lld %lld %lld%d%d%d ", 8, a[i] + b[j], a[i] - b[j], a[i] * b[j], a[i] < b[j], a[i] == b[j], a[i] > b[j]);
        /* Signed division truncates toward zero: 4294967295 / -3000000000 gives -1 with remainder
           1294967295. */
        if (b[j] != 0 && !((long long)a[i] == (long long)(-9223372036854775807LL - 1) && (long long)b[j] == (long long)-1)) printf("%lld %lld", a[i] / b[j], a[i] % b[j]);
        printf("\n");
      }
  }
  { unsigned long long b[] = {0ULL, 2ULL, 18446744073709551615ULL};
    for (i = 0; i < (int)(sizeof a / sizeof a[0]); ++i)
      for (j = 0; j < (int)(sizeof b / sizeof b[0]); ++j) {
        /* Arithmetic is modulo 2^64, so 1 + 18446744073709551615 gives 0 and 0 - 2 gives
           18446744073709551614. */
        printf("%d: %llu %llu %llu%d%d%d ", 9, a[i] + b[j], a[i] - b[j], a[i] * b[j], a[i] < b[j], a[i] == b[j], a[i] > b[j]);
        /* a stays below 2^32 and cannot match the constant, so only the zero divisor is skipped. */
        if (b[j] != 0 && !((unsigned long long)a[i] == (unsigned long long)(-9223372036854775807LL - 1) && (unsigned long long)b[j] == (unsigned long long)-1)) printf("%llu %llu", a[i] / b[j], a[i] % b[j]);
        printf("\n");
      }
  }
  { float b[] = {-2.5f, 0.0f, 1.25f, 3e5f};
    for (i = 0; i < (int)(sizeof a / sizeof a[0]); ++i)
      for (j = 0; j < (int)(sizeof b / sizeof b[0]); ++j) {
        /* A float has 24 bits of precision, so 4294967295 is rounded to 4294967296 when converted,
           while 3000000000 is exact. */
        printf("%d: %.9g %.9g %.9g%d%d%d ", 10, a[i] + b[j], a[i] - b[j], a[i] * b[j], a[i] < b[j], a[i] == b[j], a[i] > b[j]);
        /* The % operator does not accept floating operands, so only the quotient follows. */
        if (b[j] != 0) printf("%.9g", a[i] / b[j]);
        printf("\n");
      }
  }
  { double b[] = {-1e6, -0.5, 0.0, 2.75, 1e9};
    for (i = 0; i < (int)(sizeof a / sizeof a[0]); ++i)
      for (j = 0; j < (int)(sizeof b / sizeof b[0]); ++j) {
        /* A double represents every 32-bit unsigned value exactly, so 4294967295 + 0.0 keeps all
           its digits. */
        printf("%d: %.17g %.17g %.17g%d%d%d ", 11, a[i] + b[j], a[i] - b[j], a[i] * b[j], a[i] < b[j], a[i] == b[j], a[i] > b[j]);
        if (b[j] != 0) printf("%.17g", a[i] / b[j]);
        printf("\n");
      }
  }
  return 0;
}
