/* Conversions between every pair of arithmetic types. */
#include <stdio.h>

/* The values sit on both sides of the 8, 16, 32 and 53 bit limits; 9007199254740993 is 2^53+1,
   which a double cannot hold exactly. */
static long long ivals[] = {0, 1, -1, 127, -128, 255, 256, 32767, -32768, 65535, 65536, 2147483647LL, -2147483647LL - 1, 4294967295LL, 4294967296LL, 9007199254740993LL, -9007199254740993LL, 0x7fffffffffffffffLL};
static double fvals[] = {0.0, 0.5, -0.5, 1.99, -1.99, 100.25, -100.25, 32767.9, 65535.5, 1e9, -1e9, 2147483647.0, 4294967295.0, 1e18, -1e18};
int main(void) {
  int i;
  for (i = 0; i < (int)(sizeof ivals / sizeof ivals[0]); ++i) {
    long long v = ivals[i];
    printf("%d ", (signed char)v);
    printf("%u ", (unsigned char)v);
    printf("%d ", (short)v);
    printf("%u ", (unsigned short)v);
    printf("%d ", (int)v);
    printf("%u ", (unsigned int)v);
    printf("%ld ", (long)v);
    printf("%lu ", (unsigned long)v);
    printf("%lld ", (long long)v);
    printf("%llu ", (unsigned long long)v);
    printf("%.9g ", (float)v);
    printf("%.17g ", (double)v);
    /* Conversion to _Bool tests for nonzero instead of keeping low bits: 256 gives 1 here but 0 as
       unsigned char. */
    printf("%d ", (_Bool)v);
    printf("\n");
  }
  for (i = 0; i < (int)(sizeof fvals / sizeof fvals[0]); ++i) {
    double d = fvals[i];
    float f = (float)d;
    printf("%.9g %.17g %d ", f, (double)f, (_Bool)d);
    /* A floating value whose truncated result does not fit the target type is undefined behaviour,
       so range tests guard these casts. long shares the int range because it may have only 32
       bits. */
    if (d > -2147483648.0 && d < 2147483648.0) printf("%d %ld ", (int)d, (long)d);
    /* Truncation goes toward zero, so -0.5 is a valid input and becomes 0. */
    if (d > -1.0 && d < 4294967296.0) printf("%u ", (unsigned)d);
    if (d > -9.2e18 && d < 9.2e18) printf("%lld ", (long long)d);
    if (d > -1.0 && d < 1.8e19) printf("%llu ", (unsigned long long)d);
    if (d > -128.0 && d < 128.0) printf("%d ", (signed char)d);
    if (d > -1.0 && d < 256.0) printf("%u ", (unsigned char)d);
    if (d > -32768.0 && d < 32768.0) printf("%d ", (short)d);
    printf("\n");
  }
  return 0;
}
