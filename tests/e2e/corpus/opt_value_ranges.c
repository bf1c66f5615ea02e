/* Values whose extensions the optimiser may drop: narrow loads, masks,
   shifts, sums of small values, and values that wrap in 32 bits and then
   widen to 64 (index, return, conversion, division, compare, store). */
#include "kout.h"

/* Mixes narrow and 32-bit values and then uses them as 64-bit numbers, so a missing or wrong sign
   or zero extension changes a printed result. The tables pair signed and unsigned elements at the
   edges of their types. Each function folds its values into one number, which main passes to out_i
   or out_u. The functions don't depend on each other, and indexes refills the shared array wide
   before reading it. */
unsigned char ub[16] = {0, 1, 2, 127, 128, 200, 255, 7, 9, 11, 13, 17, 19, 23, 29, 31};
signed char sb[16] = {0, 1, -1, 127, -128, -100, 55, -7, 9, -11, 13, -17, 19, -23, 29, -31};
unsigned short uh[8] = {0, 1, 0x7fff, 0x8000, 0xffff, 1234, 40000, 65000};
short sh[8] = {0, 1, 0x7fff, -0x8000, -1, 1234, -30000, 29999};
long long wide[64];

__attribute__((noinline)) long long bytes(int n) {
  long long s = 0;
  int i;
  /* The bytes are added as int, from -128 up to 382, and widened afterwards. */
  for (i = 0; i < n; i++) s += (long long)(ub[i] + sb[i]) * (i + 1);
  return s;
}

__attribute__((noinline)) long long halves(int n) {
  long long s = 0;
  int i;
  for (i = 0; i < n; i++) {
    int a = uh[i] + sh[i];
    /* The shifts differ in kind: at index 3, 0x8000 >> 3 is 4096 but -0x8000 >> 2 is -8192. */
    s = s * 7 + a + (uh[i] >> 3) + (sh[i] >> 2);
  }
  return s;
}

/* A 32-bit product or sum that wraps, then used as a 64-bit value. */
__attribute__((noinline)) long long wraps(int a, int b) {
  int p = a * b;
  /* The casts make the sum wrap modulo 2^32, and y then gets it zero-extended, while x gets p
     sign-extended. */
  unsigned u = (unsigned)a + (unsigned)b;
  long long x = p;
  unsigned long long y = u;
  return x + (long long)y + (long long)(p >> 5) + (long long)(u >> 7);
}

__attribute__((noinline)) int masks(unsigned x, int y) {
  unsigned lo = x & 0xff, mid = (x >> 8) & 0xfff0, hi = x & 0xffff0000u;
  /* Clears the low four bits, which rounds down for negatives too: -12345 becomes -12352. */
  int neg = y & -16;
  return (int)(lo + mid) + (int)(hi >> 16) + neg + (int)((x & 0x7fffffff) % 1000);
}

__attribute__((noinline)) long long narrow_stores(int n, int k) {
  unsigned char c[8];
  short h[8];
  int i;
  long long s = 0;
  for (i = 0; i < 8; i++) {
    c[i] = (unsigned char)(n * i + k);
    /* The stored value keeps 16 bits, so -40000 at i = 0 reads back as 25536. */
    h[i] = (short)(n * k * i - 40000);
  }
  for (i = 0; i < 8; i++) s = s * 3 + c[i] + h[i];
  return s;
}

__attribute__((noinline)) int compares(int a, int b, unsigned c) {
  int r = 0;
  int s = a + b; /* may wrap */
  if (s < 0) r |= 1;
  if ((unsigned)s > c) r |= 2;
  /* Only the low 16 bits count, so 0x10005 and 0x20005 compare equal. */
  if ((short)a == (short)b) r |= 4;
  if ((signed char)(a + 1) < (signed char)b) r |= 8;
  return r;
}

__attribute__((noinline)) long long indexes(int base, int step) {
  long long s = 0;
  int i;
  for (i = 0; i < 64; i++) wide[i] = i * 3 - 50;
  for (i = 0; i < 16; i++) {
    /* The mask maps negative sums into 0 to 63 as well: -100 becomes 28. */
    int j = (base + i * step) & 63;
    s += wide[j] + j;
  }
  return s;
}

__attribute__((noinline)) int divides(int a, int b, unsigned c, unsigned d) {
  /* Setting the low bit makes the divisor odd and so never zero; a b of 0 divides by 1. */
  int q = (a + 1) / (b | 1);
  int m = (a * 3) % (b | 1);
  unsigned uq = (c + d) / (d | 1);
  return q + m + (int)uq;
}

__attribute__((noinline)) int negate(int x) { return -x; }

__attribute__((noinline)) unsigned long long to_wide(unsigned x, int y) {
  /* The addition wraps in 32 bits before widening, so 0xffffffff gives 0 and not 2^32. */
  unsigned long long a = x + 1u;
  long long b = y - 1;
  return a * 3 + (unsigned long long)b;
}

int main(void) {
  out_i(bytes(16));
  out_i(halves(8));
  out_i(wraps(0x12345, 0x54321));
  out_i(wraps(-7, 0x7fffffff));
  out_i(wraps(65536, 65536));
  out_i(masks(0xdeadbeefu, -12345));
  out_i(masks(0x7fffffffu, 0x7fffffff));
  out_i(narrow_stores(77, 5));
  out_i(narrow_stores(-1234, 99999));
  out_i(compares(0x7fffffff, 1, 5));
  out_i(compares(-5, 3, 0xfffffff0u));
  out_i(compares(0x10005, 0x20005, 0));
  out_i(indexes(5, 7));
  out_i(indexes(-100, -13));
  out_i(divides(0x7ffffffe, 6, 0xfffffff0u, 7));
  out_i(divides(-1000, -7, 5, 0));
  out_i(negate(-2147483647 - 1));
  out_i(negate(12345));
  out_u(to_wide(0xffffffffu, -2147483647 - 1));
  out_u(to_wide(5, 6));
  return 0;
}
