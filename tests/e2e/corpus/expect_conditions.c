/* __builtin_expect around every kind of condition: compares, && || !, a
   long long value (the builtin takes a long, so only the low word counts),
   pointers, floats (NaN too), bit tests and side effects that run once. */
#include <stdio.h>
static int calls;
static int bump(int v) { calls++; return v; }
static double mk_nan(void) { double z = 0.0; return z / z; }
static int classify(int x, int y, long long w, const char *p, double d, unsigned u) {
  int r = 0;
  if (__builtin_expect(x > 3, 0)) r |= 1;
  if (__builtin_expect(x > 3 && y < 2, 1)) r |= 2;
  if (__builtin_expect(x < 0 || y == 5, 0)) r |= 4;
  if (__builtin_expect(!x, 0)) r |= 8;
  if (__builtin_expect(!!p, 1)) r |= 16;
  if (__builtin_expect(w, 0)) r |= 32;
  if (__builtin_expect(w != 0, 0)) r |= 8192;
  if (__builtin_expect(d < 1.5, 1)) r |= 64;
  if (__builtin_expect(x & 4, 0)) r |= 128;
  if (__builtin_expect(u >= 7u, 0)) r |= 256;
  if (__builtin_expect(bump(x) == 4, 0)) r |= 512;
  if (__builtin_expect((y = x + 1, y > 5), 1)) r |= 1024;
  if (!__builtin_expect(p != 0 && *p == 'a', 1)) r |= 2048;
  while (__builtin_expect(x-- > 6, 0)) r += 4096;
  return r;
}
int main(void) {
  long long big = 0x100000000LL;
  printf("%d\n", classify(4, 1, big, "abc", 1.0, 7u));
  printf("%d\n", classify(0, 5, 0LL, 0, 2.0, 3u));
  printf("%d\n", classify(-7, 1, -1LL, "b", mk_nan(), 0xffffffffu));
  printf("%d\n", classify(9, 9, big * 2, "a", -0.0, 6u));
  printf("calls %d\n", calls);
  return 0;
}
