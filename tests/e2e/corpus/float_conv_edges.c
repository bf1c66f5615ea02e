/* Floating conversions at the 64-bit limits: float/double <-> long long and unsigned long long near 2^63 and 2^64-1, rounding of large integers. */
#include <stdio.h>
#include <string.h>
/* Copying the bytes shows the exact result, including the sign of a zero, which a decimal print
   could round or hide. */
static unsigned long long dbits(double d) { unsigned long long u; memcpy(&u, &d, 8); return u; }
static unsigned fbits(float f) { unsigned u; memcpy(&u, &f, 4); return u; }
/* Volatile elements must be read at run time, so the loops convert values the compiler cannot
   fold. Several entries are ties or sit one beside a tie: 2^53 + 1 rounds to 2^53, but 2^53 + 3
   rounds to 2^53 + 4, the even neighbour. */
static volatile unsigned long long uv[] = {0, 1, 0x7fffffffffffffffULL, 0x8000000000000000ULL, 0x8000000000000001ULL,
  0xfffffffffffff800ULL, 0xfffffffffffffbffULL, 0xfffffffffffffc00ULL, 0xffffffffffffffffULL, 0x0020000000000001ULL,
  0x0020000000000003ULL, 0x00ffffffffffffffULL, 0x7ffffffffffffdffULL, 0x4000000000000400ULL, 0xc000000000000400ULL,
  0x1000001ULL, 0x1000003ULL, 0xffffff7fffffffffULL, 0x8000008000000000ULL, 0x8000008000000001ULL};
/* The lowest long long is written as a subtraction because 2^63 itself does not fit a long long
   constant. */
static volatile long long sv[] = {0, -1, 0x7fffffffffffffffLL, -0x7fffffffffffffffLL - 1, -0x20000000000001LL,
  0x20000000000001LL, -0x1000001LL, 0x7ffffffffffffdffLL, -0x7ffffffffffffdffLL, 0x4000000000000600LL};
/* 9223372036854775807.0 is not a double and becomes 2^63, while 9223372036854774784.0 is the
   largest double below it. */
static volatile double dv[] = {0.0, -0.0, 0.5, -0.9999, 9223372036854775807.0, 9223372036854774784.0, 18446744073709549568.0,
  9223372036854775808.0, 1.8446744073709550e19, 4294967295.0, 4294967296.5, -9223372036854775808.0, 1e15 + 0.5, 123456789012345.75};
static volatile float fv[] = {0.0f, 0.75f, 9223371487098961920.0f, 9223372036854775808.0f, 18446742974197923840.0f, 16777217.0f, 4294967296.0f, -9223372036854775808.0f};
int main(void) {
  for (unsigned i = 0; i < sizeof uv / sizeof uv[0]; i++) {
    unsigned long long u = uv[i];
    /* The float must come straight from the integer. 0x8000008000000001 lies just above a float
       midpoint and rounds up; going through double would drop the final 1 and leave a tie that
       rounds down to 2^63. */
    double d = (double)u; float f = (float)u;
    /* The second pair reads the same bits as signed: all ones gives 2^64 in the first pair and -1
       in the second. */
    printf("u %llx -> %llx %x | %llx %x\n", u, dbits(d), fbits(f), dbits((double)(long long)u), fbits((float)(long long)u));
  }
  for (unsigned i = 0; i < sizeof sv / sizeof sv[0]; i++) {
    long long s = sv[i];
    printf("s %lld -> %llx %x\n", s, dbits((double)s), fbits((float)s));
  }
  for (unsigned i = 0; i < sizeof dv / sizeof dv[0]; i++) {
    double d = dv[i];
    /* Converting a value outside the target's range is undefined, so such values print 0 instead.
       The upper limit 2^64 is exact as a double and is excluded. */
    unsigned long long u = d >= 0 && d < 18446744073709551616.0 ? (unsigned long long)d : 0;
    long long s = d > -9223372036854775809.0 && d < 9223372036854775808.0 ? (long long)d : 0;
    unsigned w = d >= 0 && d < 4294967296.0 ? (unsigned)d : 0;
    printf("d %llx -> %llu %lld %u %x\n", dbits(d), u, s, w, fbits((float)d));
  }
  for (unsigned i = 0; i < sizeof fv / sizeof fv[0]; i++) {
    float f = fv[i];
    unsigned long long u = f >= 0 && f < 18446744073709551616.0f ? (unsigned long long)f : 0;
    /* -2^63 fits a long long and is included; 2^63 does not and is excluded. */
    long long s = f >= -9223372036854775808.0f && f < 9223372036854775808.0f ? (long long)f : 0;
    printf("f %x -> %llu %lld %llx\n", fbits(f), u, s, dbits((double)f));
  }
  /* constants folded by the compiler */
  printf("%llu %llu %lld\n", (unsigned long long)18446744073709549568.0, (unsigned long long)9223372036854775808.0, (long long)-9223372036854775808.0);
  /* These repeat the rounding cases on constants, so folded results can be compared with those of
     the first loop. */
  printf("%llx %llx %x\n", dbits((double)0xffffffffffffffffULL), dbits((double)0x8000000000000001ULL), fbits((float)0xffffff7fffffffffULL));
  return 0;
}
