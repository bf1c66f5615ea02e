/* Vectorisable integer kernels over char, short and int arrays. */
#include <stdio.h>
#include <stdlib.h>
/* Fills byte, short and int arrays, then on each repetition averages bytes, adds shorts with
   saturation, updates ints and folds a byte difference sum into a hash. Samples of the short and
   int results are mixed in before the hash is printed. sa and ia carry over between repetitions;
   pa and pb stay fixed, so pc comes out the same each time. */
#define N 8192
static unsigned char pa[N] __attribute__((aligned(16))), pb[N] __attribute__((aligned(16))), pc[N] __attribute__((aligned(16)));
static short sa[N] __attribute__((aligned(16))), sb[N] __attribute__((aligned(16)));
static int ia[N] __attribute__((aligned(16))), ib[N] __attribute__((aligned(16)));
static void blend(unsigned char *d, const unsigned char *a, const unsigned char *b, int n) {
  /* The sum is formed in int, so 255 + 255 + 1 cannot wrap; the added 1 rounds halves up: (1 + 2 +
     1) >> 1 is 2. */
  for (int i = 0; i < n; i++) d[i] = (unsigned char)((a[i] + b[i] + 1) >> 1);
}
static void add_sat(short *d, const short *s, int n) {
  for (int i = 0; i < n; i++) { int v = d[i] + s[i]; d[i] = (short)(v > 32767 ? 32767 : v < -32768 ? -32768 : v); }
}
static int sum_abs_diff(const unsigned char *a, const unsigned char *b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
  return s;
}
static void madd(int *d, const int *s, int k, int n) { for (int i = 0; i < n; i++) d[i] = d[i] * k + (s[i] ^ 0x55); }
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  unsigned h = 0;
  for (int i = 0; i < N; i++) {
    pa[i] = (unsigned char)(i * 7); pb[i] = (unsigned char)(i * 13 + 5);
    sa[i] = (short)(i * 37); sb[i] = (short)(1000 - i);
    ia[i] = i; ib[i] = i * 3;
  }
  for (int r = 0; r < reps; r++) {
    blend(pc, pa, pb, N);
    add_sat(sa, sb, N);
    madd(ia, ib, 3, N);
    h = h * 31 + (unsigned)sum_abs_diff(pc, pa, N);
  }
  for (int i = 0; i < N; i += 97) h = h * 7 + (unsigned)sa[i] + (unsigned)ia[i];
  printf("vint %u\n", h);
  return 0;
}
