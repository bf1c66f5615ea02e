/* Division and remainder by constants (magic-number multiplies, shifts, negative and power-of-two divisors) for every integer width, at the edges of each type. */
#include <stdio.h>
/* Divides tables of edge-case integers by a long run of literal divisors and mixes each quotient
   and remainder into one running hash, h, which is printed with the divisor as its label. The
   tables are volatile, so the dividends are loaded at run time and the divisions can't be folded
   away, while the divisors stay constant. Positive divisors run over all six tables, negative ones
   over int and long long only, and a last group with L labels over the two 64-bit tables. h is
   never reset, so a printed line depends on all the divisions before it. */
static volatile int iv[] = {0, 1, -1, 2, -2, 7, -7, 99, -99, 1000, -1000, 65535, -65536, 123456789, -123456789, 2147483647, -2147483647 - 1, 2147483646, -2147483647};
/* Holds both sides of the signed boundary, 2147483647 and 2147483648. A divide that took the top
   bit for a sign would show here: 4294967295 / 2 must be 2147483647, whereas -1 / 2 is 0. */
static volatile unsigned uv[] = {0, 1, 2, 7, 99, 1000, 65535, 65536, 123456789, 2147483647u, 2147483648u, 4294967295u, 4294967294u, 3000000000u};
/* The lowest value is written as the negated maximum minus 1 because 9223372036854775808 doesn't
   fit a long long and the minus sign isn't part of the literal; iv spells -2147483647 - 1 for the
   same reason. 4294967296 and its negative have 32 zero bits at the bottom, so arithmetic on the
   low half alone would see 0. */
static volatile long long lv[] = {0, 1, -1, 7, -7, 1000000007LL, -1000000007LL, 0x7fffffffffffffffLL, -0x7fffffffffffffffLL - 1, 0x123456789abcdefLL, -0x123456789abcdefLL, 4294967296LL, -4294967296LL};
/* From 0x8000000000000000 up the top bit is set, and a signed 64-bit divide would take such values
   as negative. */
static volatile unsigned long long ulv[] = {0, 1, 7, 1000000007ULL, 0xffffffffffffffffULL, 0x8000000000000000ULL, 0x7fffffffffffffffULL, 0x123456789abcdefULL, 4294967296ULL, 4294967295ULL};
/* A short is promoted to int before / or %, so these values need a sign-extending load, and later
   a narrowing store when the loops do y /= d. */
static volatile short sv[] = {0, 1, -1, 7, -7, 32767, -32768, 1000, -1000};
/* After promotion to int the values stay within 0 to 255; 128, 200 and 255 would turn negative if
   the load extended the sign. */
static volatile unsigned char cv[] = {0, 1, 7, 127, 128, 200, 255};
/* Works on arrays only, since for a pointer sizeof would give the size of the pointer. The cast to
   int keeps i < N(a) a signed comparison. The counts come to 19 for iv, 14 for uv, 13 for lv, 10
   for ulv, 9 for sv and 7 for cv. */
#define N(a) (int)(sizeof a / sizeof a[0])
/* Each divisor is spelled out as a literal in every expression; held in a plain variable or passed
   to a helper it would no longer be a constant expression. When changing a divisor, change it in
   all loops of the block and in the label. Adding, removing or moving a block also carries into
   the hashes printed after it. */
int main(void) {
  /* Unsigned, so the sums and products wrap modulo 2^64 instead of being undefined. 131 is odd, so
     multiplying by it loses nothing: two different values of h stay different as long as the same
     terms are added afterwards. Order counts too, because earlier terms have been multiplied by
     131 more often than later ones. */
  unsigned long long h = 0;
  /* The weight 7 keeps quotient and remainder from being interchangeable. The casts to unsigned
     come first, so negative results enter as wrapped 32-bit values: x = -1 gives 4294967295 * 7,
     cut to 4294967289, plus a remainder of 0. The guard is there for the divisor -1, where the
     lowest int would give 2147483648 and overflow; here 1 == -1 is false, so all 19 elements
     count. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 1 == -1)) h = h * 131 + (unsigned)(x / 1) * 7 + (unsigned)(x % 1); }
  /* Needs no guard, as an unsigned quotient can't exceed its dividend. The product with 7 wraps at
     32 bits before it joins the 64-bit sum, so 4294967295 adds 4294967289. */
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 1u) * 7 + x % 1u; }
  /* Tests two forms on one value. The first divides in int and adds both parts without a weight;
     the second, y /= 1, divides in int and converts the result back to short. y goes in as
     unsigned short, without another multiply by 131, so for -7 it adds 65529. */
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 1) + (unsigned)(x % 1); short y = x; y /= 1; h += (unsigned short)y; }
  /* Quotient and remainder are ints here but never negative, so they can join the unsigned sum
     without a cast. */
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 1 + x % 1; }
  /* Follows the int loop with casts to 64 bits, so nothing is cut at 32: x = -1 adds
     18446744073709551609, which is -7 modulo 2^64. The guard compares with the lowest long long
     for the same overflow reason. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 1 == -1)) h = h * 131 + (unsigned long long)(x / 1LL) * 7 + (unsigned long long)(x % 1LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 1ULL) * 7 + x % 1ULL; }
  /* The number covers all work so far, so when two runs are compared, the first line that differs
     names the block in which they part. */
  printf("1 %llu\n", h);
  /* C rounds toward zero, so -7 / 2 is -3 with remainder -1. A bare arithmetic right shift would
     give -4; a shift needs 1 added to a negative dividend first, as in (-7 + 1) >> 1, which is -3. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 2 == -1)) h = h * 131 + (unsigned)(x / 2) * 7 + (unsigned)(x % 2); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 2u) * 7 + x % 2u; }
  /* For -7 the int form adds -3 and -1 as 4294967293 and 4294967295, while y ends as -3 and adds
     65533. */
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 2) + (unsigned)(x % 2); short y = x; y /= 2; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 2 + x % 2; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 2 == -1)) h = h * 131 + (unsigned long long)(x / 2LL) * 7 + (unsigned long long)(x % 2LL); }
  /* Unsigned values need no rounding step: 0xffffffffffffffff / 2 is 0x7fffffffffffffff with
     remainder 1, a plain shift and mask. */
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 2ULL) * 7 + x % 2ULL; }
  printf("2 %llu\n", h);
  /* The lowest int gives -715827882 with remainder -2. Its magnitude has no positive int
     counterpart, so a method that negates first and divides afterwards must do so in unsigned or
     wider arithmetic. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 3 == -1)) h = h * 131 + (unsigned)(x / 3) * 7 + (unsigned)(x % 3); }
  /* 4294967295 is exactly 3 * 1431655765, while 4294967294 gives 1431655764 with remainder 2. The
     neighbours straddle a step of the quotient, so being off by one at the top of the range
     changes the hash. */
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 3u) * 7 + x % 3u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 3) + (unsigned)(x % 3); short y = x; y /= 3; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 3 + x % 3; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 3 == -1)) h = h * 131 + (unsigned long long)(x / 3LL) * 7 + (unsigned long long)(x % 3LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 3ULL) * 7 + x % 3ULL; }
  printf("3 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 5 == -1)) h = h * 131 + (unsigned)(x / 5) * 7 + (unsigned)(x % 5); }
  /* Another step at the very top: 4294967295 / 5 is exactly 858993459, and 4294967294 / 5 is
     858993458 with remainder 4. */
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 5u) * 7 + x % 5u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 5) + (unsigned)(x % 5); short y = x; y /= 5; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 5 + x % 5; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 5 == -1)) h = h * 131 + (unsigned long long)(x / 5LL) * 7 + (unsigned long long)(x % 5LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 5ULL) * 7 + x % 5ULL; }
  printf("5 %llu\n", h);
  /* 6 is even without being a power of two, so a shift can handle only its factor 2. -7 / 6 is -1
     with remainder -1, and 1000 / 6 is 166 with remainder 4. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 6 == -1)) h = h * 131 + (unsigned)(x / 6) * 7 + (unsigned)(x % 6); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 6u) * 7 + x % 6u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 6) + (unsigned)(x % 6); short y = x; y /= 6; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 6 + x % 6; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 6 == -1)) h = h * 131 + (unsigned long long)(x / 6LL) * 7 + (unsigned long long)(x % 6LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 6ULL) * 7 + x % 6ULL; }
  printf("6 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 7 == -1)) h = h * 131 + (unsigned)(x / 7) * 7 + (unsigned)(x % 7); }
  /* 7 is a well-known awkward case for unsigned 32-bit values, because the exact multiplier takes
     33 bits and the extra bit must be added separately. 4294967295 / 7 is 613566756 with remainder
     3. The weight equals the divisor in this block, so the term for 99 is 14 * 7 + 1, which is 99
     again. */
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 7u) * 7 + x % 7u; }
  /* Quotients are unweighted in this loop, so 1000 adds 142 + 6, then 142 once more through y. */
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 7) + (unsigned)(x % 7); short y = x; y /= 7; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 7 + x % 7; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 7 == -1)) h = h * 131 + (unsigned long long)(x / 7LL) * 7 + (unsigned long long)(x % 7LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 7ULL) * 7 + x % 7ULL; }
  printf("7 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 9 == -1)) h = h * 131 + (unsigned)(x / 9) * 7 + (unsigned)(x % 9); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 9u) * 7 + x % 9u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 9) + (unsigned)(x % 9); short y = x; y /= 9; h += (unsigned short)y; }
  /* 255 / 9 is 28 with remainder 3, and 7 / 9 is 0 with remainder 7: a dividend below the divisor
     must come back whole as the remainder. */
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 9 + x % 9; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 9 == -1)) h = h * 131 + (unsigned long long)(x / 9LL) * 7 + (unsigned long long)(x % 9LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 9ULL) * 7 + x % 9ULL; }
  printf("9 %llu\n", h);
  /* The lowest int gives -214748364 with remainder -8, the highest 214748364 with remainder 7. The
     remainder takes the sign of the dividend, so it can't be treated as a digit from 0 to 9 when x
     is negative. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 10 == -1)) h = h * 131 + (unsigned)(x / 10) * 7 + (unsigned)(x % 10); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 10u) * 7 + x % 10u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 10) + (unsigned)(x % 10); short y = x; y /= 10; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 10 + x % 10; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 10 == -1)) h = h * 131 + (unsigned long long)(x / 10LL) * 7 + (unsigned long long)(x % 10LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 10ULL) * 7 + x % 10ULL; }
  printf("10 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 11 == -1)) h = h * 131 + (unsigned)(x / 11) * 7 + (unsigned)(x % 11); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 11u) * 7 + x % 11u; }
  /* -32768 / 11 is -2978 with remainder -10, the largest remainder in magnitude that this divisor
     allows. */
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 11) + (unsigned)(x % 11); short y = x; y /= 11; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 11 + x % 11; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 11 == -1)) h = h * 131 + (unsigned long long)(x / 11LL) * 7 + (unsigned long long)(x % 11LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 11ULL) * 7 + x % 11ULL; }
  printf("11 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 12 == -1)) h = h * 131 + (unsigned)(x / 12) * 7 + (unsigned)(x % 12); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 12u) * 7 + x % 12u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 12) + (unsigned)(x % 12); short y = x; y /= 12; h += (unsigned short)y; }
  /* 200 / 12 is 16 with remainder 8. The factor 4 in 12 could be shifted out first, leaving 50 /
     3, also 16; the remainder still has to come from the full value, as 200 - 16 * 12. */
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 12 + x % 12; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 12 == -1)) h = h * 131 + (unsigned long long)(x / 12LL) * 7 + (unsigned long long)(x % 12LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 12ULL) * 7 + x % 12ULL; }
  printf("12 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 13 == -1)) h = h * 131 + (unsigned)(x / 13) * 7 + (unsigned)(x % 13); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 13u) * 7 + x % 13u; }
  /* 32767 / 13 is 2520 with remainder 7, and -32768 / 13 is -2520 with remainder -8, since the
     negative side of short reaches one further. */
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 13) + (unsigned)(x % 13); short y = x; y /= 13; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 13 + x % 13; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 13 == -1)) h = h * 131 + (unsigned long long)(x / 13LL) * 7 + (unsigned long long)(x % 13LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 13ULL) * 7 + x % 13ULL; }
  printf("13 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 15 == -1)) h = h * 131 + (unsigned)(x / 15) * 7 + (unsigned)(x % 15); }
  /* 65535 is 15 * 4369 exactly, while 65536 leaves remainder 1 on the same quotient. */
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 15u) * 7 + x % 15u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 15) + (unsigned)(x % 15); short y = x; y /= 15; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 15 + x % 15; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 15 == -1)) h = h * 131 + (unsigned long long)(x / 15LL) * 7 + (unsigned long long)(x % 15LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 15ULL) * 7 + x % 15ULL; }
  printf("15 %llu\n", h);
  /* Small negative dividends show the rounding here: -7 / 16 is 0 with remainder -7. A bare shift
     would give -1 and a bare mask with 15 would give 9, so signed values need 15 added when
     negative before the shift. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 16 == -1)) h = h * 131 + (unsigned)(x / 16) * 7 + (unsigned)(x % 16); }
  /* For unsigned values the shift by 4 and the mask with 15 are exact: 65535 gives 4095 and 15. */
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 16u) * 7 + x % 16u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 16) + (unsigned)(x % 16); short y = x; y /= 16; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 16 + x % 16; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 16 == -1)) h = h * 131 + (unsigned long long)(x / 16LL) * 7 + (unsigned long long)(x % 16LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 16ULL) * 7 + x % 16ULL; }
  printf("16 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 17 == -1)) h = h * 131 + (unsigned)(x / 17) * 7 + (unsigned)(x % 17); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 17u) * 7 + x % 17u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 17) + (unsigned)(x % 17); short y = x; y /= 17; h += (unsigned short)y; }
  /* 255 is exactly 15 * 17, and 200 / 17 is 11 with remainder 13. */
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 17 + x % 17; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 17 == -1)) h = h * 131 + (unsigned long long)(x / 17LL) * 7 + (unsigned long long)(x % 17LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 17ULL) * 7 + x % 17ULL; }
  printf("17 %llu\n", h);
  /* 99 / 25 is 3 with remainder 24, one short of the next step, and 1000 / 25 is exactly 40; the
     negative entries mirror both. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 25 == -1)) h = h * 131 + (unsigned)(x / 25) * 7 + (unsigned)(x % 25); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 25u) * 7 + x % 25u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 25) + (unsigned)(x % 25); short y = x; y /= 25; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 25 + x % 25; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 25 == -1)) h = h * 131 + (unsigned long long)(x / 25LL) * 7 + (unsigned long long)(x % 25LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 25ULL) * 7 + x % 25ULL; }
  printf("25 %llu\n", h);
  /* One below a power of two, where shifting by 5 would come close but not be right: 1000 / 31 is
     32 with remainder 8, against 31 for 1000 >> 5. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 31 == -1)) h = h * 131 + (unsigned)(x / 31) * 7 + (unsigned)(x % 31); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 31u) * 7 + x % 31u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 31) + (unsigned)(x % 31); short y = x; y /= 31; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 31 + x % 31; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 31 == -1)) h = h * 131 + (unsigned long long)(x / 31LL) * 7 + (unsigned long long)(x % 31LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 31ULL) * 7 + x % 31ULL; }
  printf("31 %llu\n", h);
  /* -99 / 32 is -3 with remainder -3, where a bare shift by 5 would give -4. Adding 31 first gives
     -68, and shifting that by 5 gives -3. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 32 == -1)) h = h * 131 + (unsigned)(x / 32) * 7 + (unsigned)(x % 32); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 32u) * 7 + x % 32u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 32) + (unsigned)(x % 32); short y = x; y /= 32; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 32 + x % 32; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 32 == -1)) h = h * 131 + (unsigned long long)(x / 32LL) * 7 + (unsigned long long)(x % 32LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 32ULL) * 7 + x % 32ULL; }
  printf("32 %llu\n", h);
  /* One above a power of two. 99 / 33 is exactly 3 and -99 / 33 exactly -3, so the negative side
     must reach the step without going past it. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 33 == -1)) h = h * 131 + (unsigned)(x / 33) * 7 + (unsigned)(x % 33); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 33u) * 7 + x % 33u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 33) + (unsigned)(x % 33); short y = x; y /= 33; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 33 + x % 33; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 33 == -1)) h = h * 131 + (unsigned long long)(x / 33LL) * 7 + (unsigned long long)(x % 33LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 33ULL) * 7 + x % 33ULL; }
  printf("33 %llu\n", h);
  /* 1000 / 60 is 16 with remainder 40, and -1000 / 60 is -16 with remainder -40: changing the sign
     of the dividend flips both results. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 60 == -1)) h = h * 131 + (unsigned)(x / 60) * 7 + (unsigned)(x % 60); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 60u) * 7 + x % 60u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 60) + (unsigned)(x % 60); short y = x; y /= 60; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 60 + x % 60; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 60 == -1)) h = h * 131 + (unsigned long long)(x / 60LL) * 7 + (unsigned long long)(x % 60LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 60ULL) * 7 + x % 60ULL; }
  printf("60 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 63 == -1)) h = h * 131 + (unsigned)(x / 63) * 7 + (unsigned)(x % 63); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 63u) * 7 + x % 63u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 63) + (unsigned)(x % 63); short y = x; y /= 63; h += (unsigned short)y; }
  /* 127 / 63 is 2 with remainder 1, while 127 / 64 in the next block is 1 with remainder 63, so
     mixing up the two divisors would show on a single byte. */
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 63 + x % 63; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 63 == -1)) h = h * 131 + (unsigned long long)(x / 63LL) * 7 + (unsigned long long)(x % 63LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 63ULL) * 7 + x % 63ULL; }
  printf("63 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 64 == -1)) h = h * 131 + (unsigned)(x / 64) * 7 + (unsigned)(x % 64); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 64u) * 7 + x % 64u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 64) + (unsigned)(x % 64); short y = x; y /= 64; h += (unsigned short)y; }
  /* 127 and 128 lie on either side of a step: 1 with remainder 63, then 2 with remainder 0. */
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 64 + x % 64; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 64 == -1)) h = h * 131 + (unsigned long long)(x / 64LL) * 7 + (unsigned long long)(x % 64LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 64ULL) * 7 + x % 64ULL; }
  printf("64 %llu\n", h);
  /* 99 and -99 stay just inside the divisor, giving quotient 0 and remainders 99 and -99. 1000
     gives 10 with nothing left over. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 100 == -1)) h = h * 131 + (unsigned)(x / 100) * 7 + (unsigned)(x % 100); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 100u) * 7 + x % 100u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 100) + (unsigned)(x % 100); short y = x; y /= 100; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 100 + x % 100; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 100 == -1)) h = h * 131 + (unsigned long long)(x / 100LL) * 7 + (unsigned long long)(x % 100LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 100ULL) * 7 + x % 100ULL; }
  printf("100 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 125 == -1)) h = h * 131 + (unsigned)(x / 125) * 7 + (unsigned)(x % 125); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 125u) * 7 + x % 125u; }
  /* 1000 / 125 is exactly 8, and 32767 / 125 is 262 with remainder 17; y carries the same
     quotients through the narrowing store. */
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 125) + (unsigned)(x % 125); short y = x; y /= 125; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 125 + x % 125; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 125 == -1)) h = h * 131 + (unsigned long long)(x / 125LL) * 7 + (unsigned long long)(x % 125LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 125ULL) * 7 + x % 125ULL; }
  printf("125 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 127 == -1)) h = h * 131 + (unsigned)(x / 127) * 7 + (unsigned)(x % 127); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 127u) * 7 + x % 127u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 127) + (unsigned)(x % 127); short y = x; y /= 127; h += (unsigned short)y; }
  /* 127 gives 1 and 0, 128 gives 1 and 1, and 255 gives 2 and 1, so the table crosses both steps
     within byte range. */
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 127 + x % 127; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 127 == -1)) h = h * 131 + (unsigned long long)(x / 127LL) * 7 + (unsigned long long)(x % 127LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 127ULL) * 7 + x % 127ULL; }
  printf("127 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 128 == -1)) h = h * 131 + (unsigned)(x / 128) * 7 + (unsigned)(x % 128); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 128u) * 7 + x % 128u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 128) + (unsigned)(x % 128); short y = x; y /= 128; h += (unsigned short)y; }
  /* 127 / 128 is 0 and 128 / 128 is 1. 128 doesn't fit a signed 8-bit value, so the divide has to
     take place in int, as the promotion rules require. */
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 128 + x % 128; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 128 == -1)) h = h * 131 + (unsigned long long)(x / 128LL) * 7 + (unsigned long long)(x % 128LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 128ULL) * 7 + x % 128ULL; }
  printf("128 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 255 == -1)) h = h * 131 + (unsigned)(x / 255) * 7 + (unsigned)(x % 255); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 255u) * 7 + x % 255u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 255) + (unsigned)(x % 255); short y = x; y /= 255; h += (unsigned short)y; }
  /* 255 is the only entry that reaches the divisor, giving 1 and 0; 200 gives 0 and 200. */
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 255 + x % 255; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 255 == -1)) h = h * 131 + (unsigned long long)(x / 255LL) * 7 + (unsigned long long)(x % 255LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 255ULL) * 7 + x % 255ULL; }
  printf("255 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 256 == -1)) h = h * 131 + (unsigned)(x / 256) * 7 + (unsigned)(x % 256); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 256u) * 7 + x % 256u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 256) + (unsigned)(x % 256); short y = x; y /= 256; h += (unsigned short)y; }
  /* No unsigned char reaches 256, so from this block on quotients in the cv loops are 0 and
     remainders equal x. The divisor must keep its int width: cut to 8 bits it would be 0. */
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 256 + x % 256; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 256 == -1)) h = h * 131 + (unsigned long long)(x / 256LL) * 7 + (unsigned long long)(x % 256LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 256ULL) * 7 + x % 256ULL; }
  printf("256 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 641 == -1)) h = h * 131 + (unsigned)(x / 641) * 7 + (unsigned)(x % 641); }
  /* 641 * 6700417 is 4294967297, just above the unsigned range, so 4294967295 / 641 is 6700416
     with remainder 639. */
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 641u) * 7 + x % 641u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 641) + (unsigned)(x % 641); short y = x; y /= 641; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 641 + x % 641; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 641 == -1)) h = h * 131 + (unsigned long long)(x / 641LL) * 7 + (unsigned long long)(x % 641LL); }
  /* The largest value is an exact multiple of 4294967297 and therefore of 641, so its remainder is
     0, while 4294967296 leaves 640. */
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 641ULL) * 7 + x % 641ULL; }
  printf("641 %llu\n", h);
  /* 123456789 splits into 123456 and 789, and 1000 and -1000 give 1 and -1 with remainder 0. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 1000 == -1)) h = h * 131 + (unsigned)(x / 1000) * 7 + (unsigned)(x % 1000); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 1000u) * 7 + x % 1000u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 1000) + (unsigned)(x % 1000); short y = x; y /= 1000; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 1000 + x % 1000; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 1000 == -1)) h = h * 131 + (unsigned long long)(x / 1000LL) * 7 + (unsigned long long)(x % 1000LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 1000ULL) * 7 + x % 1000ULL; }
  printf("1000 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 1023 == -1)) h = h * 131 + (unsigned)(x / 1023) * 7 + (unsigned)(x % 1023); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 1023u) * 7 + x % 1023u; }
  /* 32767 / 1023 is 32 with remainder 31, whereas dividing by 1024 gives 31 with remainder 1023,
     so the two neighbouring blocks disagree on the same entry. */
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 1023) + (unsigned)(x % 1023); short y = x; y /= 1023; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 1023 + x % 1023; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 1023 == -1)) h = h * 131 + (unsigned long long)(x / 1023LL) * 7 + (unsigned long long)(x % 1023LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 1023ULL) * 7 + x % 1023ULL; }
  printf("1023 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 1024 == -1)) h = h * 131 + (unsigned)(x / 1024) * 7 + (unsigned)(x % 1024); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 1024u) * 7 + x % 1024u; }
  /* -32768 / 1024 is exactly -32, and the 1023 added to negative dividends before a shift must
     leave that unchanged. -1000 / 1024 is 0 with remainder -1000. */
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 1024) + (unsigned)(x % 1024); short y = x; y /= 1024; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 1024 + x % 1024; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 1024 == -1)) h = h * 131 + (unsigned long long)(x / 1024LL) * 7 + (unsigned long long)(x % 1024LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 1024ULL) * 7 + x % 1024ULL; }
  printf("1024 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 4097 == -1)) h = h * 131 + (unsigned)(x / 4097) * 7 + (unsigned)(x % 4097); }
  /* 65535 and 65536 share the quotient 15 and differ in the remainder alone, 4080 and 4081. */
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 4097u) * 7 + x % 4097u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 4097) + (unsigned)(x % 4097); short y = x; y /= 4097; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 4097 + x % 4097; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 4097 == -1)) h = h * 131 + (unsigned long long)(x / 4097LL) * 7 + (unsigned long long)(x % 4097LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 4097ULL) * 7 + x % 4097ULL; }
  printf("4097 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 10000 == -1)) h = h * 131 + (unsigned)(x / 10000) * 7 + (unsigned)(x % 10000); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 10000u) * 7 + x % 10000u; }
  /* The last divisor of the positive group that a short can reach: 32767 / 10000 is 3 with
     remainder 2767. In the blocks that follow, up to 2147483647, the quotients in the sv loops are
     0 and y ends as 0. */
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 10000) + (unsigned)(x % 10000); short y = x; y /= 10000; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 10000 + x % 10000; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 10000 == -1)) h = h * 131 + (unsigned long long)(x / 10000LL) * 7 + (unsigned long long)(x % 10000LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 10000ULL) * 7 + x % 10000ULL; }
  printf("10000 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 65535 == -1)) h = h * 131 + (unsigned)(x / 65535) * 7 + (unsigned)(x % 65535); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 65535u) * 7 + x % 65535u; }
  /* 65535 doesn't fit a short, so y /= 65535 must divide in int and narrow only the result.
     Narrowed first, the divisor would commonly become -1 and turn 7 into -7 instead of 0. */
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 65535) + (unsigned)(x % 65535); short y = x; y /= 65535; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 65535 + x % 65535; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 65535 == -1)) h = h * 131 + (unsigned long long)(x / 65535LL) * 7 + (unsigned long long)(x % 65535LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 65535ULL) * 7 + x % 65535ULL; }
  printf("65535 %llu\n", h);
  /* -65536 gives exactly -1 and 65535 gives 0 with remainder 65535. The lowest int gives -32768
     with nothing left. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 65536 == -1)) h = h * 131 + (unsigned)(x / 65536) * 7 + (unsigned)(x % 65536); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 65536u) * 7 + x % 65536u; }
  /* Here the int-width rule matters even more, since the low 16 bits of the divisor are all zero. */
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 65536) + (unsigned)(x % 65536); short y = x; y /= 65536; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 65536 + x % 65536; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 65536 == -1)) h = h * 131 + (unsigned long long)(x / 65536LL) * 7 + (unsigned long long)(x % 65536LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 65536ULL) * 7 + x % 65536ULL; }
  printf("65536 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 65537 == -1)) h = h * 131 + (unsigned)(x / 65537) * 7 + (unsigned)(x % 65537); }
  /* 65537 * 65535 is 4294967295, so the largest unsigned value divides exactly and 4294967294
     drops to 65534 with remainder 65536. */
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 65537u) * 7 + x % 65537u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 65537) + (unsigned)(x % 65537); short y = x; y /= 65537; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 65537 + x % 65537; }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 65537 == -1)) h = h * 131 + (unsigned long long)(x / 65537LL) * 7 + (unsigned long long)(x % 65537LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 65537ULL) * 7 + x % 65537ULL; }
  printf("65537 %llu\n", h);
  /* 2147483647 splits into 2147 and 483647. Entries up to 65535 in magnitude give quotient 0, so
     their remainder is x itself. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 1000000 == -1)) h = h * 131 + (unsigned)(x / 1000000) * 7 + (unsigned)(x % 1000000); }
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 1000000u) * 7 + x % 1000000u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 1000000) + (unsigned)(x % 1000000); short y = x; y /= 1000000; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 1000000 + x % 1000000; }
  /* 1000000007 gives 1000 with remainder 7, and its negative gives -1000 with remainder -7. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 1000000 == -1)) h = h * 131 + (unsigned long long)(x / 1000000LL) * 7 + (unsigned long long)(x % 1000000LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 1000000ULL) * 7 + x % 1000000ULL; }
  printf("1000000 %llu\n", h);
  /* The largest int divisor. Only the three entries at the ends reach it: 2147483647 gives 1,
     -2147483647 gives -1, and the lowest int gives -1 with remainder -1. 2147483646 stays at 0. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && 2147483647 == -1)) h = h * 131 + (unsigned)(x / 2147483647) * 7 + (unsigned)(x % 2147483647); }
  /* Unsigned dividends can reach a quotient of 2: 4294967294 gives 2 with remainder 0 and
     4294967295 gives 2 with remainder 1. */
  for (int i = 0; i < N(uv); i++) { unsigned x = uv[i]; h = h * 131 + (x / 2147483647u) * 7 + x % 2147483647u; }
  for (int i = 0; i < N(sv); i++) { short x = sv[i]; h = h * 131 + (unsigned)(x / 2147483647) + (unsigned)(x % 2147483647); short y = x; y /= 2147483647; h += (unsigned short)y; }
  for (int i = 0; i < N(cv); i++) { unsigned char x = cv[i]; h = h * 131 + x / 2147483647 + x % 2147483647; }
  /* The LL suffix makes the divide 64 bits wide, and 4294967296 gives 2 with remainder 2. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && 2147483647 == -1)) h = h * 131 + (unsigned long long)(x / 2147483647LL) * 7 + (unsigned long long)(x % 2147483647LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 2147483647ULL) * 7 + x % 2147483647ULL; }
  printf("2147483647 %llu\n", h);
  /* The one divisor for which the guard does something. The lowest int is skipped as a whole, so h
     isn't multiplied by 131 for it and 18 of the 19 entries count. The test comes before the
     division because both / and % by -1 are undefined for that value. Otherwise the quotient is -x
     and the remainder 0. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && -1 == -1)) h = h * 131 + (unsigned)(x / -1) * 7 + (unsigned)(x % -1); }
  /* The lowest long long is skipped in the same way, leaving 12 of 13 entries. Negative divisors
     have no loops over the unsigned tables, where -1 would be converted to a huge positive number. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && -1 == -1)) h = h * 131 + (unsigned long long)(x / -1LL) * 7 + (unsigned long long)(x % -1LL); }
  printf("-1 %llu\n", h);
  /* From here the guard is false again and the lowest int takes part, giving 1073741824. 7 / -2 is
     -3 with remainder 1 and -7 / -2 is 3 with remainder -1: the sign of the divisor never reaches
     the remainder. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && -2 == -1)) h = h * 131 + (unsigned)(x / -2) * 7 + (unsigned)(x % -2); }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && -2 == -1)) h = h * 131 + (unsigned long long)(x / -2LL) * 7 + (unsigned long long)(x % -2LL); }
  printf("-2 %llu\n", h);
  /* Compared with the divisor 3, quotients are negated and remainders are unchanged: 7 gives -2
     and 1, where 3 gives 2 and 1. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && -3 == -1)) h = h * 131 + (unsigned)(x / -3) * 7 + (unsigned)(x % -3); }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && -3 == -1)) h = h * 131 + (unsigned long long)(x / -3LL) * 7 + (unsigned long long)(x % -3LL); }
  printf("-3 %llu\n", h);
  /* -99 / -5 is 19 with remainder -4. Two negative operands give a positive quotient but still a
     negative remainder. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && -5 == -1)) h = h * 131 + (unsigned)(x / -5) * 7 + (unsigned)(x % -5); }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && -5 == -1)) h = h * 131 + (unsigned long long)(x / -5LL) * 7 + (unsigned long long)(x % -5LL); }
  printf("-5 %llu\n", h);
  /* For 99 the quotient is -14 and the remainder 1. The identity x == q * d + r ties them
     together, here (-14) * (-7) + 1. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && -7 == -1)) h = h * 131 + (unsigned)(x / -7) * 7 + (unsigned)(x % -7); }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && -7 == -1)) h = h * 131 + (unsigned long long)(x / -7LL) * 7 + (unsigned long long)(x % -7LL); }
  printf("-7 %llu\n", h);
  /* A negative power of two takes the shift of the positive one and then a negation: 1000 / -8 is
     -125. The rounding correction still comes before the shift, so -7 / -8 is 0 with remainder -7. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && -8 == -1)) h = h * 131 + (unsigned)(x / -8) * 7 + (unsigned)(x % -8); }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && -8 == -1)) h = h * 131 + (unsigned long long)(x / -8LL) * 7 + (unsigned long long)(x % -8LL); }
  printf("-8 %llu\n", h);
  /* 99 / -10 is -9 with remainder 9, and the lowest int gives 214748364 with remainder -8. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && -10 == -1)) h = h * 131 + (unsigned)(x / -10) * 7 + (unsigned)(x % -10); }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && -10 == -1)) h = h * 131 + (unsigned long long)(x / -10LL) * 7 + (unsigned long long)(x % -10LL); }
  printf("-10 %llu\n", h);
  /* 65535 / -16 is -4095 with remainder 15. Negating x before a bare shift would round the other
     way and give -4096. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && -16 == -1)) h = h * 131 + (unsigned)(x / -16) * 7 + (unsigned)(x % -16); }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && -16 == -1)) h = h * 131 + (unsigned long long)(x / -16LL) * 7 + (unsigned long long)(x % -16LL); }
  printf("-16 %llu\n", h);
  /* -1000 / -100 is exactly 10, while 99 stays below the divisor in magnitude and returns 0 with
     remainder 99. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && -100 == -1)) h = h * 131 + (unsigned)(x / -100) * 7 + (unsigned)(x % -100); }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && -100 == -1)) h = h * 131 + (unsigned long long)(x / -100LL) * 7 + (unsigned long long)(x % -100LL); }
  printf("-100 %llu\n", h);
  /* -65536 / -128 is exactly 512. 127 isn't in this table, but 99 and -99 cover the quotient 0
     from both sides. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && -128 == -1)) h = h * 131 + (unsigned)(x / -128) * 7 + (unsigned)(x % -128); }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && -128 == -1)) h = h * 131 + (unsigned long long)(x / -128LL) * 7 + (unsigned long long)(x % -128LL); }
  printf("-128 %llu\n", h);
  /* 65535 / -1000 is -65 with remainder 535, and 1000 gives -1 with remainder 0. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && -1000 == -1)) h = h * 131 + (unsigned)(x / -1000) * 7 + (unsigned)(x % -1000); }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && -1000 == -1)) h = h * 131 + (unsigned long long)(x / -1000LL) * 7 + (unsigned long long)(x % -1000LL); }
  printf("-1000 %llu\n", h);
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && -65536 == -1)) h = h * 131 + (unsigned)(x / -65536) * 7 + (unsigned)(x % -65536); }
  /* 4294967296 gives -65536 and its negative gives 65536, both exact. The lowest long long gives
     140737488355328, which needs the upper half of the result. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && -65536 == -1)) h = h * 131 + (unsigned long long)(x / -65536LL) * 7 + (unsigned long long)(x % -65536LL); }
  printf("-65536 %llu\n", h);
  /* The lowest int gives 1 with remainder -1, and 2147483647 gives -1 with remainder 0. This block
     closes the 32-bit divisors. */
  for (int i = 0; i < N(iv); i++) { int x = iv[i]; if (!(x == -2147483647 - 1 && -2147483647 == -1)) h = h * 131 + (unsigned)(x / -2147483647) * 7 + (unsigned)(x % -2147483647); }
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; if (!(x == -0x7fffffffffffffffLL - 1 && -2147483647 == -1)) h = h * 131 + (unsigned long long)(x / -2147483647LL) * 7 + (unsigned long long)(x % -2147483647LL); }
  printf("-2147483647 %llu\n", h);
  /* The L blocks use only the 64-bit tables and drop the guard, since no divisor here is -1. h
     carries on from the earlier blocks, so the L label keeps this line apart from the first one
     for 3. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; h = h * 131 + (unsigned long long)(x / 3LL) * 7 + (unsigned long long)(x % 3LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 3ULL) * 7 + x % 3ULL; }
  printf("L3 %llu\n", h);
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; h = h * 131 + (unsigned long long)(x / 7LL) * 7 + (unsigned long long)(x % 7LL); }
  /* 1000000007 / 7 is 142857143 with remainder 6. As in the earlier block for 7, weight and
     divisor are equal, so the unsigned term adds up to x. */
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 7ULL) * 7 + x % 7ULL; }
  printf("L7 %llu\n", h);
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; h = h * 131 + (unsigned long long)(x / 10LL) * 7 + (unsigned long long)(x % 10LL); }
  /* The largest value gives 1844674407370955161 with remainder 5, which needs the high half of a
     128-bit product if the divide is done by multiplication. */
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 10ULL) * 7 + x % 10ULL; }
  printf("L10 %llu\n", h);
  /* 4294967296 / 1000 is 4294967 with remainder 296, so the upper word of the dividend has to take
     part. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; h = h * 131 + (unsigned long long)(x / 1000LL) * 7 + (unsigned long long)(x % 1000LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 1000ULL) * 7 + x % 1000ULL; }
  printf("L1000 %llu\n", h);
  /* 2147483648 is 2^31, one more than an int can hold, so it must stay a positive 64-bit constant.
     The largest long long gives 4294967295 with remainder 2147483647, and -4294967296 gives
     exactly -2. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; h = h * 131 + (unsigned long long)(x / 2147483648LL) * 7 + (unsigned long long)(x % 2147483648LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 2147483648ULL) * 7 + x % 2147483648ULL; }
  printf("L2147483648 %llu\n", h);
  /* The first divisor wider than 32 bits; cut to its low half it would be 1. 4294967296 is one
     less, so it gives 0 and comes back whole as the remainder. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; h = h * 131 + (unsigned long long)(x / 4294967297LL) * 7 + (unsigned long long)(x % 4294967297LL); }
  /* The largest value divides exactly, with quotient 4294967295. */
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 4294967297ULL) * 7 + x % 4294967297ULL; }
  printf("L4294967297 %llu\n", h);
  /* Two table entries equal the divisor in magnitude and give 1 and -1 with remainder 0.
     4294967296 gives 4 with remainder 294967268. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; h = h * 131 + (unsigned long long)(x / 1000000007LL) * 7 + (unsigned long long)(x % 1000000007LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 1000000007ULL) * 7 + x % 1000000007ULL; }
  printf("L1000000007 %llu\n", h);
  /* The divisor is 3 * 2^40, so its low 32 bits are zero and a divide that used only those would
     be dividing by 0. The lowest long long gives -2796202 with remainder -2199023255552. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; h = h * 131 + (unsigned long long)(x / 3298534883328LL) * 7 + (unsigned long long)(x % 3298534883328LL); }
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 3298534883328ULL) * 7 + x % 3298534883328ULL; }
  printf("L3298534883328 %llu\n", h);
  /* The divisor is 2^62 + 5, so signed quotients are limited to -1, 0 and 1. The largest long long
     gives 1 with remainder 4611686018427387898. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; h = h * 131 + (unsigned long long)(x / 4611686018427387909LL) * 7 + (unsigned long long)(x % 4611686018427387909LL); }
  /* Unsigned dividends go further: the largest gives 3 with remainder 4611686018427387888. */
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 4611686018427387909ULL) * 7 + x % 4611686018427387909ULL; }
  printf("L4611686018427387909 %llu\n", h);
  /* The largest long long as divisor: it divides itself once, and the lowest value gives -1 with
     remainder -1. The other entries give 0 and return x as the remainder. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; h = h * 131 + (unsigned long long)(x / 9223372036854775807LL) * 7 + (unsigned long long)(x % 9223372036854775807LL); }
  /* 0x8000000000000000 gives 1 with remainder 1 and the largest value 2 with remainder 1, so the
     comparison with the divisor must be unsigned. */
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 9223372036854775807ULL) * 7 + x % 9223372036854775807ULL; }
  printf("L9223372036854775807 %llu\n", h);
  /* The partner of 641, as their product is 4294967297. 4294967296 therefore gives 640 with
     remainder 6700416, the largest remainder possible. */
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; h = h * 131 + (unsigned long long)(x / 6700417LL) * 7 + (unsigned long long)(x % 6700417LL); }
  /* The largest value is an exact multiple, with quotient 2753074036095. */
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 6700417ULL) * 7 + x % 6700417ULL; }
  printf("L6700417 %llu\n", h);
  for (int i = 0; i < N(lv); i++) { long long x = lv[i]; h = h * 131 + (unsigned long long)(x / 274177LL) * 7 + (unsigned long long)(x % 274177LL); }
  /* 2^64 + 1 is a multiple of 274177, so the largest value falls two short of a step: quotient
     67280421310720 with remainder 274175. */
  for (int i = 0; i < N(ulv); i++) { unsigned long long x = ulv[i]; h = h * 131 + (x / 274177ULL) * 7 + x % 274177ULL; }
  /* The last line sums up the whole run, since h has passed through all the blocks above. */
  printf("L274177 %llu\n", h);
  return 0;
}
