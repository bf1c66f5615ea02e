/*
 * Prints what integer arithmetic gives at the edges of its types: wraparound, narrowing, signed
 * division, shifts and character constants.
 */
#include <limits.h>
#include <stdio.h>
int main(void) {
  unsigned u = 0;
  unsigned long long ull = 0;
  int i;
  signed char sc = 127;
  unsigned char uc = 255;
  u--;
  ull--;
  printf("%u %llu\n", u, ull);
  /* The addition is done in int, giving 128, and only the conversion back to signed char brings it
     to -128. */
  sc++;
  uc++;
  printf("%d %d\n", sc, uc);
  printf("%d %d\n", INT_MAX / -1, INT_MIN / 2);
  printf("%d %d %d %d\n", -7 / 2, -7 % 2, 7 / -2, 7 % -2);
  printf("%lld %lld\n", LLONG_MIN / 3, LLONG_MAX % 1000);
  printf("%u %u\n", 0x80000000u >> 31, (unsigned)INT_MIN >> 4);
  printf("%d %d\n", INT_MIN >> 4, -1 >> 10);
  printf("%llx %llx\n", 1ULL << 63, (unsigned long long)LLONG_MIN >> 1);
  for (i = 0; i < 64; i += 9) printf("%llu ", (1ULL << i) - 1);
  printf("\n");
  printf("%d %d\n", (short)40000, (signed char)200);
  printf("%u %u\n", (unsigned short)-1, (unsigned char)-1);
  /* Either signedness of char keeps the byte 0xC8, so 200 is printed. */
  printf("%d\n", (int)(unsigned char)(char)-56);
  printf("%d %d %d\n", 'A', '\n', '\377');
  printf("%lu %llu\n", (unsigned long)-1, (unsigned long long)-1);
  /* Packs three sizes into decimal digits: 4, 8 and 4 bytes give 484. */
  printf("%d\n", (int)sizeof(long) * 100 + (int)sizeof(long long) * 10 + (int)sizeof(void *));
  printf("%d %d\n", 3 > 2 > 1, (1 ? 2 : 3) + (0 ? 4 : 5));
  {
    long long a = 1234567890123LL, b = -987654321LL;
    printf("%lld %lld %lld %lld\n", a * b / 1000000, a / b, a % b, (a ^ b) | (a & 0xffff));
  }
  return 0;
}
