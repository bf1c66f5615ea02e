// The program of narrow-call-results-run.c and narrow-call-results-o2-run.c,
// whose callees differ only in their optimisation level.
#include <stdio.h>
signed char to_char(int);
unsigned char to_uchar(int);
short to_short(int);
unsigned short to_ushort(int);
_Bool to_bool(int);
int to_int(int);
long long widen(long long);

// The 0x20000 entries cover the widest index used below: a short plus 0x10000 runs from 0x8000 to
// 0x17fff, and an unsigned short reaches 0xffff.
static int table[0x20000];
// Values on both sides of the 8-bit and 16-bit limits, so a conversion that keeps too many bits or
// extends with the wrong sign changes the result: 128 becomes -128 as a signed char and stays 128
// as an unsigned one.
static const int values[] = {0, 1, -1, 2, 100, 126, 127, 128, 129, 200, 254, 255, 256, 257, -2, -127, -128,
                             -129, -255, -256, 32766, 32767, 32768, 32769, 65534, 65535, 65536, -32767,
                             -32768, -32769, -65535, -65536, 0x7fffffff, -0x7fffffff - 1, 0x12345680};
#define N (int)(sizeof values / sizeof values[0])

__attribute__((noinline)) long long sum_char(int n) {
  long long s = 0;
  for (int i = 0; i < n; ++i) s += to_char(values[i]);
  return s;
}
__attribute__((noinline)) long long sum_ushort(int n) {
  long long s = 0;
  for (int i = 0; i < n; ++i) s = s * 3 + to_ushort(values[i]);
  return s;
}
// The offset keeps a negative char inside the table: 128 converts to -128 and reads entry 128.
__attribute__((noinline)) int index_char(int x) { return table[to_char(x) + 0x100]; }
__attribute__((noinline)) int index_uchar(int x) { return table[to_uchar(x)]; }
__attribute__((noinline)) int index_short(int x) { return table[to_short(x) + 0x10000]; }
__attribute__((noinline)) int index_ushort(int x) { return table[to_ushort(x)]; }
__attribute__((noinline)) int index_bool(int x) { return table[to_bool(x) + 7]; }
__attribute__((noinline)) long long wide(int x) {
  return (long long)to_char(x) * 1000000007LL + to_short(x) * 65537LL + to_uchar(x) + (long long)to_ushort(x) * 3 +
         to_bool(x);
}
// For x = 32768, c is 0 and s is -32768, so the sum is 7 + 4096 + 0 + 13 + 0 + 768 = 4884.
__attribute__((noinline)) int arith(int x) {
  int c = to_char(x), s = to_short(x);
  return (c + 1) * 7 - (s >> 3) + (c < 0) * 11 + (s == -32768) * 13 + to_uchar(x) / 3 + to_ushort(x) % 1000;
}
__attribute__((noinline)) long long divide(int x) {
  long long d = to_char(x);
  // The low byte can be zero when x is not, as with 256, so the converted value is tested rather
  // than x.
  if (d == 0) d = 1;
  return 1000000000000LL / d + (long long)to_short(x) / 7;
}
__attribute__((noinline)) long long round_trip(int x) {
  unsigned u = to_char(x);
  unsigned v = to_short(x);
  long long a = (int)u, b = (int)v;
  // One word is read with both extensions: for x = -1, a is -1 while (long long)u is 4294967295.
  return a * 100000 + b + (long long)u + widen(to_char(x)) + widen(to_ushort(x));
}
__attribute__((noinline)) long long across_calls(int x) {
  // Each result must survive the calls after it; w and i both equal x and cancel in the sum.
  signed char c = to_char(x);
  short s = to_short(x);
  unsigned short us = to_ushort(x);
  long long w = widen(x);
  int i = to_int(x);
  return (long long)c * widen(s) + us + w - i + table[c + 0x100] + table[s + 0x10000];
}
__attribute__((noinline)) long long joined(int x, int which) {
  int v;
  if (which & 1) v = to_char(x);
  else if (which & 2) v = to_short(x);
  else v = to_uchar(x);
  // One extension after the join must suit all three arms, since v may be negative or as large as
  // 255.
  return (long long)v + table[v + 0x10000];
}
__attribute__((noinline)) long long loop_max(int n) {
  int best = -100000;
  long long at = 0;
  for (int i = 0; i < n; ++i) {
    short s = to_short(values[i] * 3);
    if (s > best) best = s;
    at += table[s + 0x10000];
  }
  return best * 1000LL + at;
}

int main(void) {
  // Must run before any function reads the table. Every entry differs, so a wrong index shows in
  // the output.
  for (int i = 0; i < 0x20000; ++i) table[i] = i * 7 - 0x10000;
  printf("sums %lld %lld\n", sum_char(N), sum_ushort(N));
  for (int i = 0; i < N; ++i) {
    int x = values[i];
    printf("%d: %d %d %d %d %d | %lld %d %lld %lld %lld", x, index_char(x), index_uchar(x), index_short(x),
           index_ushort(x), index_bool(x), wide(x), arith(x), divide(x), round_trip(x), across_calls(x));
    printf(" | %lld %lld %lld\n", joined(x, 1), joined(x, 2), joined(x, 4));
  }
  printf("loop %lld\n", loop_max(N));
  return 0;
}
