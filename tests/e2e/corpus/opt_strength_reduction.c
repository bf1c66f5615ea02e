/* Loops whose index expressions strength reduction rewrites: array indexes
   with scales and offsets, nested loops, negative strides, unsigned
   counters that wrap, counters of every width, conditional steps, and
   counters and products read after the loop. */
#include "kout.h"

int a[200];
short sh[64];
long long ll[40];
int grid[12][10];

__attribute__((noinline)) int scaled(int n, int k) {
  int s = 0, i;
  for (i = 0; i < n; i++) s += a[i * 3 + 1] + i * k;
  return s;
}

__attribute__((noinline)) long long wide(long long n, long long k) {
  long long s = 0, i;
  for (i = 0; i < n; i++) s += i * k + (i << 3) + ll[i];
  return s;
}

__attribute__((noinline)) int nested(int rows, int cols) {
  int s = 0, r, c;
  for (r = 0; r < rows; r++)
    for (c = 0; c < cols; c++) s += grid[r][c] * (r * cols + c);
  return s;
}

__attribute__((noinline)) int down(int n, int k) {
  int s = 0, i;
  for (i = n - 1; i >= 0; i--) s = s * 3 + a[i] + i * k;
  return s;
}

__attribute__((noinline)) long long down_wide(long long n) {
  long long s = 0, i;
  for (i = n; i > 0; i -= 3) s += i * 7 + ll[i % 40];
  return s;
}

/* The counter runs through the top of the unsigned range. */
__attribute__((noinline)) unsigned wrap(unsigned start, unsigned n, unsigned k) {
  unsigned s = 0, i, c = 0;
  for (i = start; c < n; i++, c++) s += i * k + (i << 2);
  return s;
}

__attribute__((noinline)) unsigned long long wrap_wide(unsigned long long start, int n) {
  unsigned long long s = 0, i = start;
  int c;
  for (c = 0; c < n; c++, i += 5) s ^= i * 0x10001ULL;
  return s;
}

/* The counter and a product escape the loop. */
__attribute__((noinline)) long long escape(long long n, long long k, long long *last) {
  long long i, t = 0;
  for (i = 0; i < n; i++) {
    t = i * k;
    if (t > 1000) break;
  }
  *last = t;
  return i;
}

/* The counter steps by different amounts on the two arms. */
__attribute__((noinline)) long long uneven(long long n, long long k) {
  long long i = 0, s = 0;
  while (i < n) {
    s += i * k;
    if (s & 1) i += 3;
    else i += 2;
  }
  return s + i;
}

/* Stores through scaled indexes and reads back. */
__attribute__((noinline)) void fill(long long n, long long base) {
  long long i;
  for (i = 0; i < n; i++) ll[i] = base + i * 11;
}

__attribute__((noinline)) int shorts(int n) {
  int s = 0, i;
  for (i = 0; i < n; i++) {
    sh[i * 2] = (short)(i * 1000);
    s += sh[i * 2] + sh[i];
  }
  return s;
}

/* Trees of adds and multiplies by constants over one value. */
__attribute__((noinline)) int trees(int x, int y) {
  int t = (x * 2 + 3) - 3;
  int u = (x - x) + 5;
  int v = (x + 3) * 2 - 6;
  int w = x * 4 + x * 3 - x;
  return t * 7 + u + v * 13 + w + y;
}

__attribute__((noinline)) unsigned utrees(unsigned x) {
  unsigned t = x * 5 + x + 0xfffffff0u;
  unsigned u = (x + 0x80000000u) + (x - 0x80000000u);
  return t ^ u;
}

int main(void) {
  int i, r, c;
  long long last;
  for (i = 0; i < 200; i++) a[i] = (i * 37) % 101 - 50;
  for (i = 0; i < 64; i++) sh[i] = (short)(i * 9 - 100);
  for (r = 0; r < 12; r++)
    for (c = 0; c < 10; c++) grid[r][c] = r * 10 - c;
  fill(40, -7);
  out_i(scaled(60, 5));
  out_i(scaled(0, 5));
  out_i(scaled(66, -9));
  out_i(wide(40, 1000003));
  out_i(wide(40, -77));
  out_i(nested(12, 10));
  out_i(nested(5, 7));
  out_i(nested(0, 7));
  out_i(down(200, 4));
  out_i(down(1, 4));
  out_i(down_wide(100));
  out_i(down_wide(2));
  out_u(wrap(0xfffffff0u, 40, 3));
  out_u(wrap(0x7ffffffcu, 10, 0x10001));
  out_u(wrap_wide(0xfffffffffffffff0ULL, 20));
  out_u(wrap_wide(0xfffffff0ULL, 20));
  out_i(escape(100, 17, &last));
  out_i(last);
  out_i(escape(5, 1, &last));
  out_i(last);
  out_i(uneven(50, 3));
  out_i(uneven(51, 4));
  out_i(shorts(32));
  out_i(trees(12345, 7));
  out_i(trees(-9, 0x7fff0000));
  out_u(utrees(0x12345678u));
  out_u(utrees(0xffffffffu));
  return 0;
}
