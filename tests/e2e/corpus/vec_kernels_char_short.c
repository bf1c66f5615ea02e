/* Vectorisable kernels over char and short arrays: saturating and
   wrapping adds, averages, absolute differences, widening sums, byte
   swaps and table lookups, aligned and unaligned, with lengths around the
   vector lengths (8 halves, 16 bytes). */
#include <stdio.h>

/* Lengths reach 63 and offsets 5, so element 67 is the last one a kernel touches; hashing N
   elements therefore covers every write as well as untouched elements behind it. */
#define N 80
static unsigned char ua[N + 16] __attribute__((aligned(16))), ub[N + 16] __attribute__((aligned(16))),
    uc[N + 16] __attribute__((aligned(16)));
static signed char sa[N + 16] __attribute__((aligned(16)));
static short ha[N + 16] __attribute__((aligned(16))), hb[N + 16] __attribute__((aligned(16))),
    hc[N + 16] __attribute__((aligned(16)));

/* The sum is formed in int, so the carry is still there to test: 200 + 100 = 300 is stored as 255,
   not 44. */
__attribute__((noinline)) void uadd_sat(unsigned char *d, const unsigned char *x, const unsigned char *y, int n) {
  for (int i = 0; i < n; i++) {
    int s = x[i] + y[i];
    d[i] = s > 255 ? 255 : (unsigned char)s;
  }
}
/* The added 1 rounds halves up, so 10 and 11 average to 11; int arithmetic keeps the ninth bit
   until after the shift. */
__attribute__((noinline)) void uavg(unsigned char *d, const unsigned char *x, const unsigned char *y, int n) {
  for (int i = 0; i < n; i++) d[i] = (unsigned char)((x[i] + y[i] + 1) >> 1);
}
__attribute__((noinline)) int usad(const unsigned char *x, const unsigned char *y, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += x[i] > y[i] ? x[i] - y[i] : y[i] - x[i];
  return s;
}
__attribute__((noinline)) int ssum(const signed char *x, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += x[i];
  return s;
}
/* Computed in int, then cut to the low 8 bits: 100 gives 400, which is stored as -112. */
__attribute__((noinline)) void swrap(signed char *d, const signed char *x, int n) {
  for (int i = 0; i < n; i++) d[i] = (signed char)(x[i] * 3 + 100);
}
__attribute__((noinline)) void hmul(short *d, const short *x, const short *y, int n) {
  for (int i = 0; i < n; i++) d[i] = (short)(x[i] * y[i]);
}
__attribute__((noinline)) int hdot(const short *x, const short *y, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += x[i] * y[i];
  return s;
}
/* The first shift keeps the sign while the second, on the unsigned value, yields the top two bits
   as 0 to 3. For -20000 that is -5000 + 2 = -4998. */
__attribute__((noinline)) void hshift(short *d, const short *x, int n) {
  for (int i = 0; i < n; i++) d[i] = (short)(x[i] >> 2) + (short)((unsigned short)x[i] >> 14);
}
/* The left shift happens in int and leaves a third byte that the cast drops: 0x1234 becomes
   0x123412, then 0x3412. */
__attribute__((noinline)) void bswap16(unsigned short *d, const unsigned short *x, int n) {
  for (int i = 0; i < n; i++) d[i] = (unsigned short)(x[i] << 8 | x[i] >> 8);
}
/* The mask limits the index to 0 to 15, so table needs 16 entries whatever x holds. */
__attribute__((noinline)) void lookup(unsigned char *d, const unsigned char *x, const unsigned char *table, int n) {
  for (int i = 0; i < n; i++) d[i] = table[x[i] & 15];
}

static void init(void) {
  for (int i = 0; i < N + 16; i++) {
    ua[i] = (unsigned char)(i * 37 + 11);
    ub[i] = (unsigned char)(255 - i * 3);
    uc[i] = 0;
    sa[i] = (signed char)(i * 29 - 120);
    ha[i] = (short)(i * 523 - 20000);
    hb[i] = (short)(i % 13 - 6);
    hc[i] = 0;
  }
}

/* Xor followed by multiply makes the result depend on the order of bytes; the multiplication
   wraps, which is defined for unsigned. */
static unsigned bhash(const unsigned char *x, int n) {
  unsigned h = 2166136261u;
  for (int i = 0; i < n; i++) h = (h ^ x[i]) * 16777619u;
  return h;
}

int main(void) {
  static const int lengths[] = {0, 1, 7, 8, 9, 15, 16, 17, 33, 63};
  static const int offsets[] = {0, 1, 5};
  static const unsigned char table[16] = {9, 3, 250, 0, 17, 42, 99, 128, 1, 2, 3, 4, 200, 201, 77, 66};
  for (unsigned li = 0; li < sizeof lengths / sizeof lengths[0]; li++)
    for (unsigned oi = 0; oi < sizeof offsets / sizeof offsets[0]; oi++) {
      const int n = lengths[li], o = offsets[oi];
      /* The kernels overwrite one another's inputs, so each combination has to start from fresh
         arrays to be independent of the last. */
      init();
      uadd_sat(uc + o, ua, ub + o, n);
      uavg(ub, ua + o, uc, n);
      /* At offset 1 the regions overlap and each pass reads what the previous one wrote: sa[0] =
         -120 puts -4 into sa[1], from which 88 goes into sa[2]. */
      swrap(sa + o, sa, n);
      hmul(hc + o, ha, hb + o, n);
      hshift(hb, ha + o, n);
      bswap16((unsigned short *)ha + o, (const unsigned short *)hc, n);
      lookup(ua + o, ub, table, n);
      /* The calls in this argument list only read, so their unspecified evaluation order cannot
         change the output. Hashing the short arrays as bytes makes those hashes depend on the
         target's byte order. */
      printf("n=%d o=%d %08x %08x %08x %d %d %08x %08x %08x %d\n", n, o, bhash(uc, N), bhash(ub, N), bhash(ua, N),
             usad(ua + o, ub, n), ssum(sa, n + o), bhash((unsigned char *)hc, 2 * N), bhash((unsigned char *)hb, 2 * N),
             bhash((unsigned char *)ha, 2 * N), hdot(ha + o, hb, n));
    }
  return 0;
}
