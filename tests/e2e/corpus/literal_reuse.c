/* Literals loaded more than once in a block: a value that holds a literal,
   changes and takes the literal again; the same literal as an argument,
   a stored value and an operand around calls; wide literals of several
   sizes and signs; many literals live at once around a call. */
#include <stdio.h>

static long sink[16];
static int calls;

__attribute__((noinline)) static void g(long v) { sink[calls++ & 15] += v; }

__attribute__((noinline)) static long again(long y) {
  long x = 100000;
  g(x);
  x = x + y;
  g(x);
  x = 100000;
  g(x);
  return x * 3 + y;
}

__attribute__((noinline)) static long loop(long y, int n) {
  long x = 70000, t = 0;
  for (int i = 0; i < n; ++i) {
    g(x);
    x += y;
    t += x ^ 70000;
    x = 70000;
    t += 70000 - i;
  }
  return t + x;
}

__attribute__((noinline)) static long long wide(long long v) {
  long long a = 0x123456789abcLL, b = -0x7654321fedLL;
  sink[0] += (long)(a >> 20);
  g((long)(v & 0x123456789abcLL));
  a = a + v;
  sink[1] ^= (long)(b >> 8);
  g((long)(b >> 4));
  return a ^ 0x123456789abcLL ^ b ^ -0x7654321fedLL;
}

__attribute__((noinline)) static long pressure(long k) {
  long a = k + 11111, b = k + 22222, c = k + 33333, d = k + 44444, e = k + 55555, f = k + 66666;
  long h = k + 77777, i = k + 88888, j = k + 99999, l = k + 111111, m = k + 122222, n = k + 133333;
  g(11111);
  g(22222);
  long s = a + b + c + d + e + f + h + i + j + l + m + n + 11111 + 22222 + 33333 + 44444;
  g(s - 55555);
  switch ((int)(k & 3)) {
    case 0: s += 66666; break;
    case 1: s -= 66666; break;
    case 2: s ^= 77777; break;
    default: s += 77777 + 66666; break;
  }
  return s + 88888;
}

int main(void) {
  long r = 0;
  for (long y = -3; y <= 3; ++y) r += again(y * 1000);
  printf("again %ld\n", r);
  printf("loop %ld %ld\n", loop(5, 7), loop(-40000, 3));
  printf("wide %lld %lld\n", wide(0x1000000001LL), wide(-77));
  for (long k = 0; k < 4; ++k) printf("pressure %ld\n", pressure(k * 1000 + k));
  long total = 0;
  for (int i = 0; i < 16; ++i) total += sink[i] * (i + 1);
  printf("sink %ld calls %d\n", total, calls);
  return 0;
}
