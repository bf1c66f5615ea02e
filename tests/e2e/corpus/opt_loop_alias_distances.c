/* Loops whose stores may meet their own loads: dependence distances from -5
   to 8 through one array, recurrences, reversed loops, loads through a second
   pointer into the stored array, narrow and wide element types, reductions
   (wrapping, minimum, maximum, dot product), selects, strides and invariant
   loads through a pointer the loop stores to; every trip count from 0 to 90. */
#include <stdio.h>
/* Runs small loops over shared global arrays and prints one line per case: a name, the trip count,
   the loop's result and a hash of the arrays afterwards. For each case the macro R refills the
   arrays, evaluates the call and only then hashes, so an altered element shows up even when the
   loop returns nothing. The generator state runs on from case to case, so adding, dropping or
   moving a case changes the input and output of those after it. NI keeps the loops out of main,
   where the offsets between their pointers are plain to see. */
#define NI __attribute__((noinline))
/* Calls start a few elements in so that negative distances stay inside. With n at most 90, the
   highest int element touched is ga[179], stored by stride at i = 89. */
int ga[200], gb[200];
short sa[200], sb[200];
signed char ca[200];
unsigned char ua[200];
float fa[200];
unsigned long long la[200];

NI void rec1(int *a, int *b, int n) { int i; for (i = 1; i < n; i++) a[i] = a[i - 1] + b[i]; }
/* With d < 0 the store lands behind the load, so loads see original values. With d = 3, a[3] is
   stored at i = 0 and loaded at i = 3, so at most three iterations can be done at once. */
NI void dist(int *a, int n, int d) { int i; for (i = 0; i < n; i++) a[i + d] = a[i] * 3 + 1; }
NI void dist3(int *a, int n) { int i; for (i = 0; i < n; i++) a[i + 3] = a[i] * 3 + 1; }
NI void dist4(int *a, int n) { int i; for (i = 0; i < n; i++) a[i + 4] = a[i] * 3 + 1; }
NI void distm1(int *a, int n) { int i; for (i = 1; i < n; i++) a[i - 1] = a[i] * 3 + 1; }
/* When b is a - 1, b[i] is the element just stored and the loop builds a running sum: 1, 2, 3
   becomes 1, 3, 6. When b is a + 1, both loads stay ahead of the store. */
NI void via(int *a, int *b, int n) { int i; for (i = 0; i < n; i++) a[i] = b[i] + b[i + 1]; }
NI unsigned char usum(unsigned char *b, int n) { unsigned char s = 0; int i; for (i = 0; i < n; i++) s += b[i]; return s; }
/* An empty range returns the starting value 127, just as cmax returns -128. */
NI signed char cmin(signed char *b, int n) { signed char m = 127; int i; for (i = 0; i < n; i++) if (b[i] < m) m = b[i]; return m; }
NI signed char cmax(signed char *b, int n) { signed char m = -128; int i; for (i = 0; i < n; i++) m = b[i] > m ? b[i] : m; return m; }
/* Going down, a[i + 1] is the value stored one step earlier, and a[n] is read as the seed. If b is
   a + 1, both operands are that element, so a[n] = 3 gives 6, then 12. */
NI void rev(int *a, int *b, int n) { int i; for (i = n - 1; i >= 0; i--) a[i] = b[i] + a[i + 1]; }
NI int dot(short *a, short *b, int n) { int s = 0, i; for (i = 0; i < n; i++) s += a[i] * b[i]; return s; }
NI int find(int *a, int n, int key) { int i = 0; while (i < n && a[i] != key) i++; return i; }
/* The test uses u before the decrement, so the body sees n - 1 down to 0, and n = 0 skips it
   although u is unsigned. */
NI unsigned down(int *a, unsigned n) { unsigned u, s = 0; for (u = n; u-- > 0;) s = s * 7 + a[u]; return s; }
NI void narrow(unsigned char *d, int *s, int n) { int i; for (i = 0; i < n; i++) d[i] = s[i] >> 3; }
NI void widen(int *d, signed char *s, int n) { int i; for (i = 0; i < n; i++) d[i] = s[i] * 5 - 3; }
NI void mix(short *d, signed char *a, int *b, int n) { int i; for (i = 0; i < n; i++) d[i] = a[i] + b[i]; }
NI void i2f(float *d, int *s, int n) { int i; for (i = 0; i < n; i++) d[i] = s[i] * 0.5f; }
NI void stride(int *a, int *b, int n) { int i; for (i = n - 1; i >= 0; i -= 2) a[2 * i] = b[i] ^ i; }
/* Main passes p = a + 4, so from n = 5 on the loop reads its own total at i = 4 and doubles it.
   The total has to be in memory by then. */
NI void inv(int *a, int *p, int n) { int i; for (i = 0; i < n; i++) *p += a[i]; }
/* With p = a + 4 the store at i = 4 raises *p by 4, so a[3] gets the old value plus 3 but a[5]
   gets it plus 9. */
NI void inv2(int *a, int *p, int n) { int i; for (i = 0; i < n; i++) a[i] = *p + i; }
NI void shl(unsigned *a, unsigned *b, int n) { int i; for (i = 0; i < n; i++) a[i] = b[i] << (i & 31); }
NI void sshr(short *a, short *b, int n) { int i; for (i = 0; i < n; i++) a[i] = b[i] >> 3; }
/* If b is a - 1, each result is the next input: 800 gives 100, 12, 1, 0. */
NI void ushr(unsigned short *a, unsigned short *b, int n) { int i; for (i = 0; i < n; i++) a[i] = b[i] >> 3; }
NI void sel(int *a, int *b, int n) { int i; for (i = 0; i < n; i++) a[i] = b[i] > 0 ? b[i] : -b[i]; }
NI void csel(signed char *a, signed char *b, int n) { int i; for (i = 0; i < n; i++) if (b[i] & 1) a[i] = b[i]; }
NI unsigned long long lsum(unsigned long long *a, int n) { unsigned long long s = 0; int i; for (i = 0; i < n; i++) s += a[i] >> 1; return s; }
NI void lcopy(unsigned long long *a, unsigned long long *b, int n) { int i; for (i = 0; i < n; i++) a[i] = b[i] * 3; }
NI float fsum(float *a, int n) { float s = 0; int i; for (i = 0; i < n; i++) s += a[i]; return s; }
/* k wraps from 255 to 0 at i = 6. The index goes on smoothly from 127 to 0, but the amount added
   drops from 255 to 0. */
NI void wrapidx(int *a, int n) { unsigned char k; int i; for (i = 0, k = 250; i < n; i++, k++) a[k & 127] += k; }
NI int cnt(int *a, int n) { int c = 0, i; for (i = 0; i < n; i++) c += a[i] > 100; return c; }
NI void two(int *a, int *b, int n) { int i; for (i = 0; i < n; i++) { a[i] = b[i] + 1; b[i + 1] = a[i] * 2; } }
NI void ushort_count(short *a, int n) { unsigned short u; for (u = 0; u < (unsigned short)n; u++) a[u] = (short)(u * 7); }

static unsigned long long lcg = 12345;
/* Dropping the low 33 bits leaves a 31-bit number, so a cast to int is never negative. */
static unsigned rnd(void) { lcg = lcg * 6364136223846793005ULL + 1442695040888963407ULL; return (unsigned)(lcg >> 33); }
static void fill(void) {
  int i;
  for (i = 0; i < 200; i++) {
    ga[i] = (int)rnd() % 1000; gb[i] = (int)rnd(); sa[i] = (short)rnd(); sb[i] = (short)rnd();
    /* The floats are multiples of a quarter between -250 and 249.75, so sums of 90 are exact in
       float and fsum times 4 is a whole number. */
    ca[i] = (signed char)rnd(); ua[i] = (unsigned char)rnd(); fa[i] = (float)((int)(rnd() % 2000) - 1000) / 4;
    la[i] = ((unsigned long long)rnd() << 32) | rnd();
  }
}
static unsigned long long sum(void) {
  unsigned long long s = 0;
  int i;
  for (i = 0; i < 200; i++) {
    /* The union hashes the float's bit pattern, so even a change in the last bit counts. */
    union { float f; unsigned u; } v; v.f = fa[i];
    s = s * 31 + (unsigned)ga[i]; s = s * 31 + (unsigned)gb[i]; s = s * 31 + (unsigned short)sa[i];
    s = s * 31 + (unsigned short)sb[i]; s = s * 31 + (unsigned char)ca[i]; s = s * 31 + ua[i];
    s = s * 31 + v.u; s = s * 31 + la[i];
  }
  return s;
}
/* Needs an n in scope. The result is stored in r_ first, because the order of printf's arguments
   is not fixed and sum() must see the finished stores. */
#define R(name, expr) do { fill(); long long r_ = (long long)(expr); printf("%s %d %lld %llu\n", name, n, r_, sum()); } while (0)
int main(void) {
  static const int ns[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 90};
  unsigned t;
  for (t = 0; t < sizeof ns / sizeof ns[0]; t++) {
    int n = ns[t], d;
    R("rec1", (rec1(ga + 10, gb + 10, n), 0));
    for (d = -5; d <= 8; d++) R("dist", (dist(ga + 10, n, d), d));
    R("dist3", (dist3(ga + 10, n), 0));
    R("dist4", (dist4(ga + 10, n), 0));
    R("distm1", (distm1(ga + 10, n), 0));
    R("via", (via(ga + 10, ga + 9, n), 0));
    R("via2", (via(ga + 10, ga + 11, n), 0));
    R("usum", usum(ua + 3, n));
    R("cmin", cmin(ca + 1, n));
    R("cmax", cmax(ca + 2, n));
    R("rev", (rev(ga + 10, gb + 10, n), 0));
    R("revalias", (rev(ga + 10, ga + 11, n), 0));
    R("dot", dot(sa + 1, sb + 3, n));
    R("find", find(ga, n, ga[n / 2]));
    R("down", down(ga + 5, n));
    R("narrow", (narrow(ua + 1, gb + 2, n), 0));
    R("widen", (widen(ga + 3, ca + 1, n), 0));
    R("mix", (mix(sa + 1, ca + 3, gb + 2, n), 0));
    R("i2f", (i2f(fa + 1, gb + 2, n), 0));
    R("stride", (stride(ga + 1, gb + 2, n), 0));
    R("inv", (inv(ga + 1, ga + 5, n), 0));
    R("inv2", (inv2(ga + 1, ga + 5, n), 0));
    R("shl", (shl((unsigned *)ga + 1, (unsigned *)gb, n), 0));
    R("sshr", (sshr(sa + 1, sb, n), 0));
    R("ushr", (ushr((unsigned short *)sa + 1, (unsigned short *)sb, n), 0));
    R("ushr-al", (ushr((unsigned short *)sa + 1, (unsigned short *)sa, n), 0));
    R("sel", (sel(ga + 1, gb, n), 0));
    R("csel", (csel(ca + 1, ca + 2, n), 0));
    R("lsum", lsum(la + 1, n));
    R("lcopy", (lcopy(la + 1, la, n), 0));
    R("fsum", fsum(fa + 1, n) * 4);
    R("wrapidx", (wrapidx(ga, n), 0));
    R("cnt", cnt(ga + 3, n));
    R("two", (two(ga + 1, gb, n), 0));
    R("two-al", (two(ga + 1, ga, n), 0));
    R("ushort_count", (ushort_count(sa, n), 0));
  }
  return 0;
}
