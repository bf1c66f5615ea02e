/* Vectorisable kernels over int and float arrays: element-wise add,
   multiply-add, scaling, reductions and compares, on aligned arrays and
   through pointers one or three elements past the alignment, with lengths
   that are and are not multiples of the vector length (0 to 37). */
#include <stdio.h>

/* With lengths up to 37 and offsets up to 3 the last element touched is 39, well inside the N
   elements that are hashed. */
#define N 64
static int ia[N + 4] __attribute__((aligned(16))), ib[N + 4] __attribute__((aligned(16))),
    ic[N + 4] __attribute__((aligned(16)));
static float fa[N + 4] __attribute__((aligned(16))), fb[N + 4] __attribute__((aligned(16))),
    fc[N + 4] __attribute__((aligned(16)));

__attribute__((noinline)) void iadd(int *d, const int *x, const int *y, int n) {
  for (int i = 0; i < n; i++) d[i] = x[i] + y[i];
}
/* The destination is also an input, so its earlier contents matter: at offset 0, ic[0] is -100
   after iadd, and k = -3 turns it into 300 - 100 = 200. */
__attribute__((noinline)) void imadd(int *d, const int *x, int k, int n) {
  for (int i = 0; i < n; i++) d[i] = d[i] * k + x[i];
}
__attribute__((noinline)) int isum(const int *x, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += x[i];
  return s;
}
/* The start value is the smallest int, written as a subtraction because 2147483648 does not fit in
   int. It is also the answer for n = 0. */
__attribute__((noinline)) int imax(const int *x, int n) {
  int m = -2147483647 - 1;
  for (int i = 0; i < n; i++) m = x[i] > m ? x[i] : m;
  return m;
}
/* Unsigned elements make the right shift bring in zeros, even for the negative ints that main
   passes through the cast. An input of 32 gives 256 ^ 1 = 257. */
__attribute__((noinline)) void ishift(unsigned *d, const unsigned *x, int n) {
  for (int i = 0; i < n; i++) d[i] = (x[i] << 3) ^ (x[i] >> 5);
}
__attribute__((noinline)) void fsaxpy(float *y, const float *x, float a, int n) {
  for (int i = 0; i < n; i++) y[i] = a * x[i] + y[i];
}
__attribute__((noinline)) void fscale(float *d, const float *x, int n) {
  for (int i = 0; i < n; i++) d[i] = x[i] * 0.5f - 1.25f;
}
/* Float addition is not associative, so in general the sum depends on adding the products in index
   order. */
__attribute__((noinline)) float fdot(const float *x, const float *y, int n) {
  float s = 0;
  for (int i = 0; i < n; i++) s += x[i] * y[i];
  return s;
}
/* The comparison itself yields 0 or 1; zero of either sign and NaN are not counted. */
__attribute__((noinline)) int fcount_neg(const float *x, int n) {
  int c = 0;
  for (int i = 0; i < n; i++) c += x[i] < 0.0f;
  return c;
}
/* Both comparisons are false for a NaN, which therefore stays as it is. */
__attribute__((noinline)) void fclamp(float *x, int n) {
  for (int i = 0; i < n; i++) x[i] = x[i] > 4.0f ? 4.0f : x[i] < -4.0f ? -4.0f : x[i];
}

static void init(void) {
  for (int i = 0; i < N + 4; i++) {
    ia[i] = i * 7 - 100;
    ib[i] = (i % 5) * 1000 - i;
    ic[i] = 0;
    fa[i] = (float)(i % 9) * 0.75f - 3.0f;
    fb[i] = (float)(i % 4) * 0.5f;
    fc[i] = 0.0f;
  }
}

static unsigned ihash(const int *x, int n) {
  unsigned h = 2166136261u;
  for (int i = 0; i < n; i++) h = (h ^ (unsigned)x[i]) * 16777619u;
  return h;
}
/* Hashes the bit pattern rather than the value, so even 0.0 and -0.0 give different results. The
   union gives access to the bits without a conversion to integer. */
static unsigned fhash(const float *x, int n) {
  unsigned h = 2166136261u;
  for (int i = 0; i < n; i++) {
    union { float f; unsigned u; } v;
    v.f = x[i];
    h = (h ^ v.u) * 16777619u;
  }
  return h;
}

int main(void) {
  static const int lengths[] = {0, 1, 3, 4, 5, 7, 8, 15, 16, 17, 31, 37};
  static const int offsets[] = {0, 1, 3};
  for (unsigned li = 0; li < sizeof lengths / sizeof lengths[0]; li++)
    for (unsigned oi = 0; oi < sizeof offsets / sizeof offsets[0]; oi++) {
      const int n = lengths[li], o = offsets[oi];
      init();
      /* The order matters: iadd must read ib before ishift overwrites it, and imadd works on what
         iadd left in ic. For offsets above 0, imadd also meets leading elements that are still
         zero. */
      iadd(ic + o, ia + o, ib, n);
      imadd(ic, ia + o, -3, n);
      ishift((unsigned *)ib + o, (const unsigned *)ia, n);
      /* Since fc starts at zero this stores 1.5 * fa, from -4.5 to 4.5, so both limits of the
         later fclamp can come into play. */
      fsaxpy(fc + o, fa, 1.5f, n);
      fscale(fb, fa + o, n);
      /* Writing began at fc + o, so n + o elements from the start are needed to reach the last
         one. */
      fclamp(fc, n + o);
      printf("n=%d o=%d int %08x %d %d %08x float %08x %08x %g %d\n", n, o, ihash(ic, N), isum(ia + o, n),
             imax(ib + o, n), ihash(ib, N), fhash(fc, N), fhash(fb, N), fdot(fa + o, fb, n), fcount_neg(fa, n + o));
    }
  return 0;
}
