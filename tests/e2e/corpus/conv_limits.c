/* Conversions at the limits: double and float to every integer type near their ranges, 64-bit and unsigned integers to floating (rounding), signed/unsigned mixes in compares. */
#include <stdio.h>
#include <limits.h>
/* Returns the bit pattern of a double, so rounding and the sign of zero can be compared exactly.
   Other arguments are converted to double first; for a float that step is exact, so the bits still
   show the float's value. */
static unsigned long long B(double d) { union { double d; unsigned long long u; } x; x.d = d; return x.u; }
/* volatile forces each element to be loaded at run time, so the conversions cannot be folded from
   the initializers. */
volatile double dv[] = {0.0, -0.0, 0.5, -0.5, 0.999, -0.999, 1.5, -1.5, 127.9, -128.9, 255.5, 32767.7, -32768.9, 65535.9,
  2147483647.0, -2147483648.0, 2147483647.9, -2147483648.9, 4294967295.0, 4294967295.9, 4294967296.0,
  9007199254740993.0, 9223372036854774784.0, -9223372036854775808.0, 18446744073709549568.0, 1e-300, 3e9, -3e9, 1e18};
volatile float fv[] = {0.0f, -0.0f, 0.5f, 1.5f, -1.5f, 16777217.0f, 2147483520.0f, -2147483648.0f, 4294967040.0f,
  9.2233715e18f, 1.8446743e19f, 1e-40f, 3.4e38f};
volatile long long lv[] = {0, 1, -1, 127, 128, -129, 255, 256, 32767, 32768, -32769, 65535, 65536, 2147483647LL,
  2147483648LL, -2147483649LL, 4294967295LL, 4294967296LL, 9007199254740993LL, 0x7fffffffffffffffLL,
  -0x7fffffffffffffffLL - 1, 0x7ffffffffffffc01LL};
volatile unsigned long long ulv[] = {0, 0x8000000000000000ULL, 0xffffffffffffffffULL, 0x8000000000000401ULL,
  0xfffffffffffff7ffULL, 0x20000000000001ULL, 0x80000000ULL, 0xffffffffULL};
volatile unsigned uv[] = {0, 1, 0x7fffffff, 0x80000000u, 0x80000001u, 0xffffffffu, 0xfffffffeu, 16777217u};
int main(void) {
  for (unsigned i = 0; i < sizeof dv / sizeof dv[0]; i++) {
    double d = dv[i];
    printf("d%u:", i);
    /* The limits are exclusive and one beyond the int range, because truncation still brings
       -2147483648.9 to -2147483648, while 2147483648.0 would not fit. */
    if (d > -2147483649.0 && d < 2147483648.0) printf(" i=%d", (int)d);
    if (d > -1.0 && d < 4294967296.0) printf(" u=%u", (unsigned)d);
    if (d > -9223372036854775809.0 && d < 9223372036854775808.0) printf(" ll=%lld", (long long)d);
    if (d > -1.0 && d < 18446744073709551616.0) printf(" ull=%llu", (unsigned long long)d);
    if (d > -129.0 && d < 128.0) printf(" sc=%d", (signed char)d);
    if (d > -1.0 && d < 65536.0) printf(" us=%u", (unsigned short)d);
    /* Narrowing to float needs no guard for these values: 1e-300 underflows to zero and -0.0 keeps
       its sign bit. */
    printf(" f=%llx\n", B((float)d));
  }
  for (unsigned i = 0; i < sizeof fv / sizeof fv[0]; i++) {
    float f = fv[i];
    printf("f%u: d=%llx", i, B(f));
    if (f > -2147483649.0f && f < 2147483648.0f) printf(" i=%d", (int)f);
    if (f > -1.0f && f < 4294967296.0f) printf(" u=%u", (unsigned)f);
    if (f > -9223372036854775808.0f * 1.0f - 1 && f < 9223372036854775808.0f) printf(" ll=%lld", (long long)f);
    if (f > -1.0f && f < 18446744073709551616.0f) printf(" ull=%llu", (unsigned long long)f);
    printf("\n");
  }
  for (unsigned i = 0; i < sizeof lv / sizeof lv[0]; i++) {
    long long l = lv[i];
    /* Rounding is to nearest, ties to even: 9007199254740993 lies halfway between two doubles and
       becomes 9007199254740992. */
    printf("l%u: %llx %llx %d %u %d %u %d %d\n", i, B((double)l), B((float)l), (int)l, (unsigned)l,
           (short)l, (unsigned short)l, (signed char)l, (unsigned char)l);
  }
  for (unsigned i = 0; i < sizeof ulv / sizeof ulv[0]; i++) {
    unsigned long long l = ulv[i];
    /* Doubles at this size are 0x800 apart, so 0x8000000000000401 is just past the midpoint and
       rounds up to 0x8000000000000800. */
    printf("ul%u: %llx %llx %lld\n", i, B((double)l), B((float)l), (long long)l);
  }
  for (unsigned i = 0; i < sizeof uv / sizeof uv[0]; i++) {
    unsigned u = uv[i]; int s = (int)u;
    /* The same 32 bits are read as unsigned and signed: for 0xffffffff, u widens to 4294967295,
       while s is -1 and becomes 18446744073709551615 as unsigned long long. */
    printf("u%u: %llx %llx %llx %llx %lld %llu %lld\n", i, B(u), B((float)u), B(s), B((float)s),
           (long long)u, (unsigned long long)s, (long long)s);
  }
  /* comparisons at limits */
  int a = -1; unsigned b = 1; long long c = -1; unsigned long long d = 1;
  /* In a < b the -1 is converted to unsigned and becomes the largest value, so the test is false;
     long long can hold b, so the second test is true. The line reads 0 1 0 1 1. */
  printf("%d %d %d %d %d\n", a < b, a < (long long)b, c < d, (unsigned short)a > b, (signed char)255 < 0);
  printf("%d %d\n", (int)(unsigned char)-1, (int)(unsigned short)-1);
  return 0;
}
