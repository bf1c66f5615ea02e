/* Rotates, byte swaps, bit counts by hand and leading zeros through the GNU builtins; long double (64-bit here) arithmetic; pointer differences and negative indices; conditional chains on mixed signedness. */
#include <stdio.h>
/* x & (x - 1) clears the lowest set bit, so the loop runs once per set bit: 7, 6, 4, 0 counts 3. */
static int pop(unsigned long long x) { int n = 0; while (x) { x &= x - 1; n++; } return n; }
/* Gives the 1-based position of the lowest set bit. Zero must return early, as the loop would
   never find a bit. */
static int ffs64(unsigned long long x) { int n = 1; if (!x) return 0; while (!(x & 1)) { x >>= 1; n++; } return n; }
/* For n from 0 to 31 the mask keeps the right shift below 32; n = 0 yields x | x. */
static unsigned rotl(unsigned x, int n) { return (x << n) | (x >> ((32 - n) & 31)); }
static unsigned long long rotl64(unsigned long long x, int n) { return (x << n) | (x >> ((64 - n) & 63)); }
/* volatile forces a real read of each value, so the results cannot be computed from known
   constants. */
static volatile unsigned vals[] = {0, 1, 0x80000000u, 0x12345678u, 0xffffffffu, 0xf0f0f0f0u, 7};
static volatile unsigned long long lvals[] = {1, 0x8000000000000000ULL, 0x123456789abcdef0ULL, 0xffffffffffffffffULL, 0x100000000ULL};
int main(void) {
  for (unsigned i = 0; i < sizeof vals / sizeof vals[0]; i++) {
    unsigned x = vals[i];
    /* __builtin_clz is undefined for 0, hence the -1 in that case. */
    printf("%08x %08x %08x %d %d %d", rotl(x, 1), rotl(x, 13), rotl(x, 31), pop(x), pop(x) & 1, x ? __builtin_clz(x) : -1);
    /* Reverses the four bytes, turning 0x12345678 into 0x78563412. */
    printf(" %08x %d\n", ((x & 0xff) << 24) | ((x & 0xff00) << 8) | ((x >> 8) & 0xff00) | (x >> 24), ffs64(x));
  }
  for (unsigned i = 0; i < sizeof lvals / sizeof lvals[0]; i++) {
    unsigned long long x = lvals[i];
    printf("%016llx %016llx %d %d %d\n", rotl64(x, 7), rotl64(x, 60), pop(x), __builtin_clzll(x), ffs64(x));
  }
  long double a = 1.0L / 3, b = 2.5L;
  long double c = a * b + (long double)7 / 9;
  printf("%.15f %d %u\n", (double)c, c > a, (unsigned)sizeof(long double));
  int arr[10];
  for (int i = 0; i < 10; i++) arr[i] = i * i;
  int *mid = &arr[5];
  /* mid points at index 5, so this prints arr[2] = 4, arr[0] = 0, then the distances 4 and -4. */
  printf("%d %d %d %d\n", mid[-3], *(mid - 5), (int)(&arr[9] - mid), (int)(mid - &arr[9]));
  char s[] = "abcdefgh";
  char *e = s + 8, *p = s;
  int n = 0;
  /* The low two bits of the letters run 1, 2, 3, 0 twice, so n ends at 12. */
  while (p < e) { n += *p++ & 3; }
  printf("%d %d\n", n, (int)(e - s));
  int neg = -5; unsigned pos = 3;
  /* As unsigned, -5 becomes a huge number and exceeds 3, so all three results are 1. */
  printf("%d %d %d\n", neg < (int)pos, (unsigned)neg > pos, neg < 0 ? pos > 2 ? 1 : 2 : 3);
  long long big = -1; unsigned u32 = 0xffffffffu;
  /* long long can hold every unsigned value, so -1 stays negative and is less than u32. */
  printf("%d %d %d\n", big < u32, (unsigned long long)big > u32, (long long)u32 == 4294967295LL);
  signed char sc = -128; unsigned char uc = 128;
  /* Both chars promote to int, so -128 < 128 holds and the sum is 0. */
  printf("%d %d %d\n", sc == (signed char)uc, sc < uc, (int)sc + uc);
  return 0;
}
