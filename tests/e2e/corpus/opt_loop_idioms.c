/* Loop idioms: fill and copy loops with overlapping operands in both
   directions, string length, do-while loops, loops with several exits, a
   short counter that wraps, 64-bit division and rotation, a switch with fall
   through and continue, conversions, structure copies, two induction variables
   and a carry chain; every trip count from 0 to 100. */
#include <stdio.h>
/* Each kernel is a small loop whose result, together with a hash of the global arrays, is printed
   for a series of trip counts. R fills the arrays, runs the kernel and then hashes, in that order.
   Copies are called with source and destination one element apart, so their direction decides the
   outcome. The random sequence is never restarted, so the order of the cases is part of the
   expected output. */
#define NI __attribute__((noinline))
int ga[300]; unsigned char ub[300]; short sh[300]; long long ll[300];
NI void mset(unsigned char *p, int n) { int i; for (i = 0; i < n; i++) p[i] = 0; }
NI void mset7(unsigned char *p, int n) { int i; for (i = 0; i < n; i++) p[i] = 7; }
/* With d = s + 1 the first byte is copied into each later place, so 5, 6, 7 becomes 5, 5, 5, 5.
   With d = s - 1 the block just moves down. */
NI void mcpy(unsigned char *d, unsigned char *s, int n) { int i; for (i = 0; i < n; i++) d[i] = s[i]; }
NI void mcpyw(int *d, int *s, int n) { int i; for (i = 0; i < n; i++) d[i] = s[i]; }
/* Going down reverses the two cases of mcpy: d = s + 1 is now a clean move and d = s - 1 spreads
   the last element. */
NI void mcpyr(int *d, int *s, int n) { int i; for (i = n - 1; i >= 0; i--) d[i] = s[i]; }
NI int slen(unsigned char *p) { int i = 0; while (p[i]) i++; return i; }
/* The test reads n before the decrement, so the body runs n + 1 times: 3 gives 3 + 2 + 1 + 0 = 6. */
NI unsigned dn(unsigned n) { unsigned c = 0; do { c += n; } while (n-- != 0); return c; }
NI int sq(int n) { int i, s = 0; for (i = 0; i * i < n; i++) s += i; return s * 1000 + i; }
/* An odd distance steps over e without meeting it, and the p > e test ends the loop. */
NI int ptr(int *p, int *e) { int s = 0; while (p != e) { s = s * 3 + *p; p += 2; if (p > e) break; } return s; }
NI int after(int *a, int n) { int i; for (i = 0; i < n; i++) if (a[i] < 0) break; return i * 100 + (i < n ? a[i] & 15 : 99); }
NI int multi(int *a, int n) { int i; for (i = 0; i < n; i++) { if (a[i] == 5) return i; if (a[i] == 6) return -i; } return 1000 + i; }
/* c grows only once s has wrapped below zero. For n = 1, s passes 32767, counts once at -32768 and
   leaves as -32767, giving 67233. */
NI int shortiv(int n) { short s; int c = 0; for (s = 32760; c < n; s++) c += s < 0; return c * 100000 + s; }
NI int dwz(int n) { int c = 0; do { c++; } while (--n > 0); return c; }
NI long long lldv(long long *a, int n) { long long s = 0; int i; for (i = 0; i < n; i++) s += a[i] / (i + 3) + a[i] % 7 + (a[i] >> (i & 63)); return s; }
/* The two shift counts add up to 63, so neither reaches 64, which would be undefined. */
NI unsigned long long ulls(long long *a, int n) { unsigned long long s = 0; int i; for (i = 0; i < n; i++) s ^= (unsigned long long)a[i] << (i % 64) | (unsigned long long)a[i] >> (63 - i % 64); return s; }
/* Case 1 falls through into case 2: with i = 4 and s = 0, s becomes 4 and then -1. */
NI int sw(int *a, int n) { int i, s = 0; for (i = 0; i < n; i++) switch (a[i] & 7) { case 0: s += 3; break; case 1: s ^= i; case 2: s -= 5; break; case 5: continue; default: s *= 3; } return s; }
NI double conv(int *a, int n) { double s = 0; int i; for (i = 0; i < n; i++) s += (unsigned)a[i] + (float)(short)a[i] + (double)(unsigned char)a[i]; return s; }
/* The sign is removed first because converting a negative double to unsigned is undefined. */
NI unsigned f2u(double *d, int n) { unsigned s = 0; int i; for (i = 0; i < n; i++) s += (unsigned)(d[i] < 0 ? -d[i] : d[i]); return s; }
struct S { int a; short b; char c[5]; };
struct S gs[40];
NI void scopy(struct S *d, struct S *s, int n) { int i; for (i = 0; i < n; i++) d[i] = s[i]; }
NI int ssum(struct S *s, int n) { int i, t = 0; for (i = 0; i < n; i++) t += s[i].a + s[i].b + s[i].c[i % 5]; return t; }
/* The first step reads a[n], so the array needs n + 1 elements. For even n the middle element is
   left out. */
NI int twoiv(int *a, int n) { int i, j, s = 0; for (i = 0, j = n; i < j; i++, j--) s += a[i] * a[j] ; return s; }
/* Needs n of at least 1, since a[0] and a[n - 1] are touched even when the loop does not run; main
   skips the call for 0. */
NI void rot(int *a, int n) { int t = a[0], i; for (i = 0; i < n - 1; i++) a[i] = a[i + 1]; a[n - 1] = t; }
/* The upper half of c carries into the next word: 0xffffffff + 1 stores 0 and carries 1. */
NI int carry(unsigned *a, unsigned *b, int n) { unsigned long long c = 0; int i; for (i = 0; i < n; i++) { c += (unsigned long long)a[i] + b[i]; a[i] = (unsigned)c; c >>= 32; } return (int)c; }
static unsigned long long lcg = 99;
static unsigned rnd(void) { lcg = lcg * 6364136223846793005ULL + 1442695040888963407ULL; return (unsigned)(lcg >> 33); }
double dd[300];
static void fill(void) { int i; for (i = 0; i < 300; i++) { ga[i] = (int)rnd() % 20 - 3; ub[i] = (unsigned char)(rnd() % 9); sh[i] = (short)rnd(); ll[i] = ((long long)rnd() << 31) ^ rnd(); dd[i] = (int)(rnd() % 100000) / 7.0 - 5000; }
  /* Only c[i % 5] is refreshed. The other bytes keep what earlier scopy cases left there, and
     scopy can move them into places that sum reads. */
  for (i = 0; i < 40; i++) { gs[i].a = (int)rnd(); gs[i].b = (short)rnd(); gs[i].c[i % 5] = (char)rnd(); } }
static unsigned long long sum(void) { unsigned long long s = 0; int i; for (i = 0; i < 300; i++) s = ((s * 31 + (unsigned)ga[i]) * 31 + ub[i]) * 31 + (unsigned short)sh[i] + (unsigned long long)ll[i];
  for (i = 0; i < 40; i++) s = s * 7 + (unsigned)gs[i].a + (unsigned)gs[i].b + (unsigned)gs[i].c[i % 5]; return s; }
#define R(name, expr) do { fill(); long long r_ = (long long)(expr); printf("%s %d %lld %llu\n", name, n, r_, sum()); } while (0)
int main(void) {
  static const int ns[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100};
  unsigned t;
  for (t = 0; t < sizeof ns / sizeof ns[0]; t++) {
    int n = ns[t];
    R("mset", (mset(ub + 3, n), 0)); R("mset7", (mset7(ub + 1, n), 0));
    R("mcpy", (mcpy(ub + 10, ub + 20, n), 0)); R("mcpyov", (mcpy(ub + 11, ub + 10, n), 0)); R("mcpyov2", (mcpy(ub + 10, ub + 11, n), 0));
    R("mcpyw", (mcpyw(ga + 11, ga + 10, n), 0)); R("mcpyr", (mcpyr(ga + 10, ga + 11, n), 0)); R("mcpyr2", (mcpyr(ga + 11, ga + 10, n), 0));
    /* The terminator is written after fill and before the scan, so slen stops at ub[n + 50] at the
       latest; random zeros may stop it sooner. */
    R("slen", (ub[n + 50] = 0, slen(ub + 50 - (n % 3))));
    R("dn", dn(n)); R("sq", sq(n * n)); R("ptr", ptr(ga + 1, ga + 1 + n)); R("after", after(ga + 2, n)); R("multi", multi(ga, n));
    R("shortiv", shortiv(n)); R("dwz", dwz(n - 3)); R("lldv", lldv(ll, n)); R("ulls", ulls(ll, n)); R("sw", sw(ga, n));
    /* The remainder by 39 keeps the last struct touched at gs[39]. */
    R("conv", conv(ga, n) * 8); R("f2u", f2u(dd, n)); R("scopy", (scopy(gs + 1, gs, n % 39), 0)); R("scopy2", (scopy(gs, gs + 1, n % 39), 0));
    R("ssum", ssum(gs, n % 40)); R("twoiv", twoiv(ga, n)); R("rot", (n ? rot(ga, n) : (void)0, 0)); R("carry", carry((unsigned *)ga, (unsigned *)ga + 100, n));
  }
  return 0;
}
