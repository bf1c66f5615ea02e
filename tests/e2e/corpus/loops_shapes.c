/* Loop shapes for the loop rewrites: trip counts 0 to 9 and around 256 with every index type and stride, counting down, early exits, search loops, adjacent loops over the same range, tail-recursive routines with accumulators. */
#include <stdio.h>
/* volatile forces a read at run time, so the trip counts cannot be treated as known constants. */
static volatile int counts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 255, 256, 257};
static int data[600];
/* The bound is tested before the element is read, so n = 0 touches no memory. A missing key gives
   n, where first_neg gives -1. */
static int find(const int *p, int n, int key) { int i = 0; while (i < n && p[i] != key) i++; return i; }
static int slen(const char *s) { const char *p = s; while (*p) p++; return (int)(p - s); }
static int first_neg(const int *p, int n) { for (int i = 0; i < n; i++) if (p[i] < 0) return i; return -1; }
static long long tsum(int n, long long acc) { if (n == 0) return acc; return tsum(n - 1, acc + n * (long long)n); }
static int gcd(int a, int b) { return b == 0 ? a : gcd(b, a % b); }
static unsigned fact_mod(unsigned n, unsigned acc) { return n <= 1 ? acc : fact_mod(n - 1, acc * n % 1000003u); }
int main(void) {
  /* The values lie between -50 and 50. */
  for (int i = 0; i < 600; i++) data[i] = (i * 37) % 101 - 50;
  unsigned long long h = 0;
  for (unsigned c = 0; c < sizeof counts / sizeof counts[0]; c++) {
    int n = counts[c];
    long long s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    for (int i = 0; i < n; i++) s1 += data[i];
    for (unsigned i = 0; i < (unsigned)n; i += 2) s2 += data[i] * 3;
    /* Runs from n down to 1, so it reads data[n] and leaves out data[0]. */
    for (short i = (short)n; i > 0; i--) s3 += data[i] ^ i;
    /* The index must be signed: it ends below zero, and for n = 0 it starts at -1. */
    for (long long i = n - 1; i >= 0; i -= 3) s4 += data[i];
    unsigned char uc = 0; int k = 0;
    /* An unsigned char cannot reach 256, so the bound is masked to its range: 256 gives no trips
       and 257 gives one. */
    for (uc = 0; uc < (unsigned char)(n & 0xff); uc++) k += uc;
    int m = 0, j = n;
    /* The body runs once even for n = 0, adding 0. */
    do { m += j; } while (--j > 0);
    int a1 = 0, a2 = 0;
    for (int i = 0; i < n; i++) a1 += data[i] & 7;
    for (int i = 0; i < n; i++) a2 += data[i] | 1;
    int w = 0;
    /* 49 first occurs at index 60, so w is the smaller of n and 60. */
    while (w < n) { if (data[w] == 49) break; w++; }
    h = h * 131 + (unsigned long long)(s1 + s2 * 3 + s3 * 5 + s4 * 7 + k * 11 + m * 13 + a1 * 17 + a2 * 19 + w * 23);
    printf("%d: %lld %lld %lld %lld %d %d %d %d %d\n", n, s1, s2, s3, s4, k, m, a1, a2, w);
  }
  printf("%llu\n", h);
  printf("%d %d %d %d\n", find(data, 600, 49), find(data, 600, 1000), find(data, 0, 3), first_neg(data, 600));
  printf("%d %d\n", slen("hello, world"), slen(""));
  printf("%lld %d %d %u\n", tsum(20000, 0), gcd(1071, 462), gcd(17, 0), fact_mod(5000, 1));
  int grid[8][9]; int t = 0;
  for (int r = 0; r < 8; r++) for (int c = 0; c < 9; c++) grid[r][c] = r * 9 + c;
  for (int r = 7; r >= 0; r--) for (int c = r; c < 9; c += 2) t += grid[r][c] * (r + 1);
  printf("%d\n", t);
  return 0;
}
