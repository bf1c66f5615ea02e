/* Deep recursion with many locals and frames over 32 KiB: homes and spills out of reach of a 16-bit displacement. */
#include <stdio.h>
#include <string.h>
static int depth_sum(int n, int a, int b, int c) {
  int x1 = a + n, x2 = b - n, x3 = c * 3, x4 = x1 ^ x2, x5 = x3 + x4, x6 = x5 - x1, x7 = x6 * 2, x8 = x7 + c;
  long long y1 = (long long)x1 * x2, y2 = y1 + x8;
  double d1 = x3 * 0.5, d2 = d1 + x7;
  if (n == 0) return x1 + x2 + x3 + x4 + x5 + x6 + x7 + x8 + (int)(y2 & 0xffff) + (int)d2;
  /* The masks bound the arguments to 255, 4095 and 127, so the values stay small through 2000
     levels. The locals are used again after the call, so each level must preserve its own. */
  int r = depth_sum(n - 1, x2 & 0xff, x5 & 0xfff, x8 & 0x7f);
  return r + x1 - x2 + x3 - x4 + x5 - x6 + x7 - x8 + (int)(y1 >> 7) + (int)(y2 & 0xff) + (int)(d1 + d2);
}
static long long big_frame(int n, long long k, double f) {
  char pad[40000];
  int arr[3000];
  /* volatile forces a real load of a and b at each use, from a frame that also holds 52000 bytes
     of arrays. */
  volatile int a = n * 3, b = n + 11;
  long long acc = k;
  double g = f;
  memset(pad, n & 0x7f, sizeof pad);
  for (int i = 0; i < 3000; i++) arr[i] = i * n + a;
  /* The stride takes 41 samples, the last at index 39880; arr is shorter, so its index wraps at
     3000. */
  for (int i = 0; i < 40000; i += 997) acc += pad[i] + arr[i % 3000] + b;
  g += (double)acc * 0.25;
  /* Masking acc hands the next level a k below 65536. The call from main nests seven such frames,
     for n = 6 down to 0. */
  if (n > 0) acc += big_frame(n - 1, acc & 0xffff, g);
  /* values live across the call: */
  acc += a + b + arr[2999] + pad[39999] + (long long)g;
  return acc;
}
static double many_spills(int n) {
  char huge[70000];
  double v0 = n, v1 = n + 1, v2 = n * 2.5, v3 = v0 * v1, v4 = v3 - v2, v5 = v4 / 3, v6 = v5 + v0, v7 = v6 * v6;
  long long l0 = n, l1 = l0 << 20, l2 = l1 + 77, l3 = l2 * 3, l4 = l3 ^ l1, l5 = l4 - l0;
  huge[0] = (char)n; huge[69999] = (char)(n + 1);
  /* Each byte depends on the one before it, so a single misplaced store changes all that follow.
     The loop stops short of index 69999, which keeps n + 1. */
  for (int i = 1; i < 69999; i++) huge[i] = (char)(huge[i - 1] + 3);
  double s = 0;
  for (int i = 0; i < 70000; i += 701) s += huge[i];
  return v0 + v1 + v2 + v3 + v4 + v5 + v6 + v7 + (double)(l0 + l1 + l2 + l3 + l4 + l5) + s + huge[69999];
}
struct Huge { int a[10000]; double d; };
static struct Huge ret_huge(int k) { struct Huge h; for (int i = 0; i < 10000; i++) h.a[i] = i ^ k; h.d = k * 1.5; return h; }
static long long take_huge(struct Huge h, int k) { long long s = k; for (int i = 0; i < 10000; i += 13) s += h.a[i]; return s + (long long)h.d; }
int main(void) {
  printf("%d\n", depth_sum(2000, 1, 2, 3));
  printf("%lld\n", big_frame(6, 5, 0.5));
  printf("%.3f\n", many_spills(7));
  struct Huge h = ret_huge(77);
  printf("%lld\n", take_huge(h, 3));
  /* The returned structure goes straight in as a by-value argument with no named variable between;
     its d is 7.5, which adds 7. */
  printf("%lld\n", take_huge(ret_huge(5), 4));
  return 0;
}
