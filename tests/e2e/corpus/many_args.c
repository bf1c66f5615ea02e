/*
 * Calls functions with long argument lists and with structs passed and returned by value, then
 * prints one result per call. The weights in the first two functions differ for each position, so
 * a lost or swapped argument changes the printed sum.
 */
#include <stdio.h>
static long long ints(int a, int b, int c, int d, int e, int f, int g, int h, int i, int j, int k, int l) {
  return a + 2LL * b + 3LL * c + 4LL * d + 5LL * e + 6LL * f + 7LL * g + 8LL * h + 9LL * i + 10LL * j + 11LL * k + 12LL * l;
}
static double floats(double a, float b, double c, float d, double e, float f, double g, float h, double i, float j,
                     double k, float l, double m, float n, double o) {
  return a + b * 2 + c * 3 + d * 4 + e * 5 + f * 6 + g * 7 + h * 8 + i * 9 + j * 10 + k * 11 + l * 12 + m * 13 + n * 14 + o * 15;
}
static long long mixed(char a, long long b, short c, double d, int e, long long f, float g, unsigned char h, long long i) {
  /* The casts drop the fraction toward zero, so 2.9 adds 2 and 7.9 adds 7. */
  return a + b + c + (long long)d + e + f + (long long)g + h + i;
}
struct big { int v[9]; };
static struct big make(int base) { struct big s; int i; for (i = 0; i < 9; ++i) s.v[i] = base + i; return s; }
static int total(struct big a, int x, struct big b) { int s = x, i; for (i = 0; i < 9; ++i) s += a.v[i] - b.v[i] * 2; return s; }
int main(void) {
  /* Each argument equals its weight, so the result is the sum of squares 1 to 12, which is 650. */
  printf("%lld\n", ints(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
  printf("%.6f\n", floats(1.5, 2.5f, 3.5, 4.5f, 5.5, 6.5f, 7.5, 8.5f, 9.5, 10.5f, 11.5, 12.5f, 13.5, 14.5f, 15.5));
  printf("%lld\n", mixed('a', 1LL << 40, -300, 2.9, -5, -(1LL << 33), 7.9f, 200, 123456789012LL));
  /* The elements sum to 126 and 63, so the result is 1000 + 126 - 2 * 63 = 1000. */
  printf("%d\n", total(make(10), 1000, make(3)));
  return 0;
}
