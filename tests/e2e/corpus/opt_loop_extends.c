/* Values extended at the end of every loop iteration and read after the
   loop: sums and counters of every sign, loops that run no time, loops
   left by a break, nested accumulators, narrow accumulators that wrap and
   values used as 64-bit numbers after the loop. */
#include "kout.h"

int v[64];
unsigned char bytes[64];

__attribute__((noinline)) int sum(const int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += p[i];
  return s;
}

__attribute__((noinline)) long long wide_after(const int *p, int n) {
  int s = -5;
  for (int i = 0; i < n; i++) s -= p[i];
  long long w = s;
  return w * 1000003LL;
}

__attribute__((noinline)) int counted(const unsigned char *p) {
  int s = 0;
  for (int d = -1; d <= 1; d++) s += p[d + 1] - 200;
  return s;
}

__attribute__((noinline)) int stop_at_negative(const int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += p[i];
    if (s < -1000) break;
  }
  return s;
}

__attribute__((noinline)) int last_index(const int *p, int n, int x) {
  int i = 0;
  while (i < n && p[i] != x) i++;
  return i - n;
}

__attribute__((noinline)) int nested(const int *p, int rows, int cols) {
  int t = 0;
  for (int r = 0; r < rows; r++) {
    int s = 0;
    for (int c = 0; c < cols; c++) s += p[r * cols + c];
    t += s / 3 - r;
  }
  return t;
}

__attribute__((noinline)) int narrow(const int *p, int n) {
  short s = 0;
  signed char c = 0;
  for (int i = 0; i < n; i++) {
    s += (short)(p[i] * 97);
    c += (signed char)p[i];
  }
  return s * 1000 + c;
}

__attribute__((noinline)) unsigned usum(const int *p, int n) {
  unsigned s = 0xfffffff0u;
  for (int i = 0; i < n; i++) s += (unsigned)p[i];
  return s;
}

int main(void) {
  for (int i = 0; i < 64; i++) {
    v[i] = (i * 37) % 101 - 60;
    bytes[i] = (unsigned char)(i * 29);
  }
  out_i(sum(v, 64));
  out_i(sum(v, 0));
  out_i(wide_after(v, 64));
  out_i(wide_after(v, 0));
  out_i(counted(bytes + 5));
  out_i(stop_at_negative(v, 64));
  out_i(stop_at_negative(v + 40, 24));
  out_i(last_index(v, 64, v[17]));
  out_i(last_index(v, 64, 1000));
  out_i(nested(v, 8, 8));
  out_i(nested(v, 0, 8));
  out_i(narrow(v, 64));
  out_i(usum(v, 64));
  out_i(usum(v, 3));
  return 0;
}
