/* Kernels whose source and destination overlap: copies and updates
   shifted forward and backward by 1 to 5 elements of char, short, int and
   float, where each iteration reads what an earlier one wrote (a
   vectorised loop must not read ahead of those writes), and the in-place
   prefix sum. */
#include <stdio.h>

#define N 48
static unsigned char b[N + 8];
static short h[N + 8];
static int w[N + 8];
static float f[N + 8];

__attribute__((noinline)) void bfwd(unsigned char *d, const unsigned char *s, int n) {
  for (int i = 0; i < n; i++) d[i] = (unsigned char)(s[i] + 1);
}
__attribute__((noinline)) void bback(unsigned char *d, const unsigned char *s, int n) {
  for (int i = n - 1; i >= 0; i--) d[i] = (unsigned char)(s[i] * 2);
}
__attribute__((noinline)) void hfwd(short *d, const short *s, int n) {
  for (int i = 0; i < n; i++) d[i] = (short)(s[i] - 3);
}
__attribute__((noinline)) void wfwd(int *d, const int *s, int n) {
  for (int i = 0; i < n; i++) d[i] = s[i] * 3 + 1;
}
__attribute__((noinline)) void wback(int *d, const int *s, int n) {
  for (int i = n - 1; i >= 0; i--) d[i] = s[i] ^ 0x55;
}
__attribute__((noinline)) void ffwd(float *d, const float *s, int n) {
  for (int i = 0; i < n; i++) d[i] = s[i] * 0.5f + 1.0f;
}
__attribute__((noinline)) void prefix(int *x, int n) {
  for (int i = 1; i < n; i++) x[i] += x[i - 1];
}

static void init(void) {
  for (int i = 0; i < N + 8; i++) {
    b[i] = (unsigned char)(i * 5);
    h[i] = (short)(i * 300 - 7000);
    w[i] = i * i - 50;
    f[i] = (float)i * 0.25f;
  }
}

static unsigned hash(const void *p, int bytes) {
  const unsigned char *x = (const unsigned char *)p;
  unsigned v = 2166136261u;
  for (int i = 0; i < bytes; i++) v = (v ^ x[i]) * 16777619u;
  return v;
}

int main(void) {
  for (int shift = 1; shift <= 5; shift++)
    for (int n = 0; n <= 21; n += 7) {
      init();
      bfwd(b + shift, b, n);
      bback(b, b + shift, n);
      hfwd(h + shift, h, n);
      wfwd(w + shift, w, n);
      wback(w, w + shift, n);
      ffwd(f + shift, f, n);
      prefix(w, n + shift);
      printf("shift=%d n=%d %08x %08x %08x %08x\n", shift, n, hash(b, sizeof b), hash(h, sizeof h), hash(w, sizeof w),
             hash(f, sizeof f));
    }
  return 0;
}
