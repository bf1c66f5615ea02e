/* Signed right shifts of every width and count, unsigned wrap-around in loop counters and conditions. */
#include <stdio.h>
/* Being volatile, the count must be read at run time, so those shifts cannot use a constant. */
static volatile int vcount = 5;
int main(void) {
  signed char sc[] = {-128, -1, -77, 5, 127};
  short ss[] = {-32768, -1, -12345, 300, 32767};
  int si[] = {(int)0x80000000, -1, -123456789, 77, 0x7fffffff};
  long long sl[] = {(long long)0x8000000000000000ULL, -1, -1234567890123LL, 99, 0x7fffffffffffffffLL};
  unsigned long long h = 0;
  for (int i = 0; i < 5; i++) {
    /* char and short values are promoted to int before the shift, so the sign fills from above. h
       folds in each result modulo 2^64. */
    for (int c = 0; c < 8; c++) h = h * 31 + (unsigned)(sc[i] >> c);
    for (int c = 0; c < 16; c++) h = h * 31 + (unsigned)(ss[i] >> c);
    for (int c = 0; c < 32; c++) h = h * 31 + (unsigned)(si[i] >> c);
    for (int c = 0; c < 64; c++) h = h * 31 + (unsigned long long)(sl[i] >> c);
    printf("%d %d %d %lld | %d %d %lld\n", sc[i] >> 3, ss[i] >> 9, si[i] >> 31, sl[i] >> 63, si[i] >> vcount, ss[i] >> vcount, sl[i] >> (vcount + 30));
  }
  printf("%llu\n", h);
  /* constant counts */
  int m = -1000;
  /* Negative values round downwards: -1000 >> 4 is -63, not -62. */
  printf("%d %d %d %d %d\n", m >> 1, m >> 4, m >> 30, m >> 31, (m >> 2) >> 3);
  long long ml = -100000000000LL;
  printf("%lld %lld %lld %lld\n", ml >> 1, ml >> 32, ml >> 40, ml >> 63);
  /* compound shifts */
  int cm = -77; cm >>= 2; short cs = -300; cs >>= 3; signed char cc = -100; cc >>= 1; long long cl = -5; cl >>= 1;
  printf("%d %d %d %lld\n", cm, cs, cc, cl);
  /* unsigned wrap-around */
  unsigned u = 0; int n = 0;
  /* Eleven rounds, 10 down to 0; the next decrement wraps to 4294967295 and ends the loop. */
  for (unsigned i = 10; i < 100; i--) n++;
  printf("down %d\n", n);
  /* n carries on from 11: 16 steps reach 0 and 5 more reach 5, giving 32. */
  for (u = 0xfffffff0u; u != 5; u++) n++;
  printf("wrap %d %u\n", n, u);
  unsigned char uc = 250; n = 0;
  do { uc++; n++; } while (uc != 3);
  printf("uc %d\n", n);
  unsigned short us = 0; n = 0;
  /* Three rounds, since 65534 + 2 wraps to 0 in 16 bits. */
  for (us = 65530; us >= 65530; us += 2) n++;
  printf("us %d %u\n", n, us);
  unsigned long long ull = 0; ull--;
  printf("%llu %llu %llx\n", ull, ull + 2, ull * 3);
  unsigned x = 3000000000u, y = 2000000000u;
  printf("%u %u %u %d\n", x + y, y - x, x * 3, x + y < x);
  /* k wraps at once to 4294967289, so the step limit ends the loop. The subtraction runs before
     each test, 1001 times for 1000 steps. */
  unsigned k = 0; int steps = 0;
  while (k -= 7, k > 20 && steps < 1000) steps++;
  printf("%d %u\n", steps, k);
  int iters = 0;
  /* 51 is odd, so c returns to 0 only after 256 additions, and iters ends at 257. */
  for (unsigned char c = 0; ; c += 51) { iters++; if (c == 0 && iters > 1) break; }
  printf("%d\n", iters);
  return 0;
}
