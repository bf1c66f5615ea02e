/* Counted loops of every shape: trip counts from registers and literals,
   steps of 1 and powers of two up and down, inclusive and exclusive tests
   with the bound on either side, signed and unsigned, 32 and 64 bits,
   loops entered with their test already false (do-while and guarded), a
   counter that wraps through zero, loops with calls, breaks and nested
   loops.  The count-register form (bdnz) must run each exactly as often as
   the source says. */
#include <stdio.h>

static volatile int sink;
static int calls;
/* The counter is a side effect that has to happen once per iteration, so the loop around it cannot
   be reduced to a formula without accounting for it. */
static int bump(int v) { ++calls; return v + 1; }

static int up_lt(int a, int n) { int s = 0; for (int i = a; i < n; i++) s += i; return s; }
static int up_le(int a, int n) { int s = 0; for (int i = a; i <= n; i++) s += i; return s; }
/* The bound need not be hit exactly: from -3 to 17 the loop visits -3, 1, 5, 9, 13 and returns 25. */
static int up4_lt(int a, int n) { int s = 0; for (int i = a; i < n; i += 4) s += i; return s; }
static int up8_le(int a, int n) { int s = 0; for (int i = a; i <= n; i += 8) s ^= i * 3; return s; }
static int down_gt(int a, int n) { int s = 0; for (int i = a; i > n; i--) s += i; return s; }
static int down_ge(int a, int n) { int s = 0; for (int i = a; i >= n; i -= 2) s += i; return s; }
static int bound_left(int a, int n) { int s = 0; for (int i = a; n > i; i++) s += 2 * i; return s; }
/* The body runs once even when a is not below n: do_lt(5, 1) returns 6. */
static int do_lt(int a, int n) { int s = 0, i = a; do { s += i + 1; i++; } while (i < n); return s; }
static int do4_lt(int a, int n) { int s = 0, i = a; do { s += i; i += 4; } while (i < n); return s; }
/* Adds 3 per pass, so the result is three times the trip count: from 0 to 17 there are 9 passes,
   giving 27. */
static int do_le(int a, int n) { int s = 0, i = a; do { s += 3; i += 2; } while (i <= n); return s; }
static int do_down(int a, int n) { int s = 0, i = a; do { s += i; i -= 4; } while (i > n); return s; }
static unsigned u_lt(unsigned a, unsigned n) { unsigned s = 0; for (unsigned i = a; i < n; i++) s += i; return s; }
static unsigned u_do2(unsigned a, unsigned n) { unsigned s = 0, i = a; do { s += i; i += 2; } while (i < n); return s; }
/* Starting at 0 must give no iterations, not 2^32 of them. */
static unsigned u_ne_down(unsigned n) { unsigned s = 0; for (unsigned i = n; i != 0; i--) s += i; return s; }
/* The trip count is b - a modulo 2^32: from 0xfffffff0 to 5 it is 16 + 5 = 21, and equal arguments
   give 0. */
static unsigned u_ne_wrap(unsigned a, unsigned b) { unsigned c = 0; for (unsigned i = a; i != b; i++) c++; return c; }
static long long ll_lt(long long a, long long n) { long long s = 0; for (long long i = a; i < n; i += 2) s += i; return s; }
static int lit_count(void) { int s = 0; for (int i = 0; i < 10; i++) s += i * 3; return s; }
/* i goes from 100 down to 4, which is 13 passes with a sum of 676. */
static int lit_down(void) { int s = 0; for (int i = 100; i > 3; i -= 8) s += i; return s; }
static int with_calls(int n) { int s = 0; for (int i = 0; i < n; i++) s = bump(s); return s; }
/* Returns the index of the first negative element, or n when there is none. */
static int with_break(const int *v, int n) { int i; for (i = 0; i < n; i++) if (v[i] < 0) break; return i; }
static int nested(int n, int m) { int s = 0; for (int i = 0; i < n; i++) for (int j = 0; j < m; j++) s += i * j + 1; return s; }
/* The test is for inequality, so end must be reachable from p by whole steps; equal pointers give
   0. */
static int ptr_sum(const int *p, const int *end) { int s = 0; for (; p != end; p++) s += *p; return s; }
static int arr_sum(const int *v, int n) { int s = 0; for (int i = 0; i < n; i++) s += v[i]; return s; }
static int while_cnt(int n) { int c = 0; while (n > 0) { n -= 3; c++; } return c; }
/* k must be positive, because a step of 0 would never reach n. */
static int var_step(int n, int k) { int s = 0; for (int i = 0; i < n; i += k) s++; return s; }

int main(void) {
  static const int a[] = {-3, 0, 1, 5, 17};
  int v[40];
  for (int i = 0; i < 40; i++) v[i] = i * 7 - 100;
  for (unsigned x = 0; x < sizeof a / sizeof a[0]; x++)
    for (unsigned y = 0; y < sizeof a / sizeof a[0]; y++) {
      int p = a[x], q = a[y];
      /* The downward loops get p and q swapped, so one row pairs an upward range with its reverse.
         Adding 3 lifts the smallest entry, -3, to 0 for the unsigned versions, and the 64-bit
         start values go beyond 32 bits while q still sets the distance. */
      printf("%d %d: %d %d %d %d %d %d %d | %d %d %d %d | %u %u | %lld\n", p, q, up_lt(p, q), up_le(p, q),
             up4_lt(p, q), up8_le(p, q), down_gt(q, p), down_ge(q, p), bound_left(p, q), do_lt(p, q), do4_lt(p, q),
             do_le(p, q), do_down(q, p), u_lt((unsigned)(p + 3), (unsigned)(q + 3)),
             u_do2((unsigned)(p + 3), (unsigned)(q + 3)), ll_lt(p * 1000000000LL, p * 1000000000LL + q));
    }
  printf("ne: %u %u %u %u\n", u_ne_down(0), u_ne_down(7), u_ne_wrap(0xfffffff0u, 5u), u_ne_wrap(9, 9));
  /* The range crosses 0x80000000, so a signed comparison would run no passes instead of 32. The
     sum wraps modulo 2^32 to 4294967280. */
  printf("big: %u\n", u_lt(0x7ffffff0u, 0x80000010u));
  printf("lit: %d %d\n", lit_count(), lit_down());
  calls = 0;
  printf("calls: %d %d\n", with_calls(13), calls);
  v[17] = -1;
  printf("break: %d %d\n", with_break(v, 40), with_break(v, 10));
  /* The first call runs its body 35 times and gives 210 + 35 = 245; an empty outer or inner loop
     gives 0. */
  printf("nested: %d %d %d\n", nested(5, 7), nested(0, 3), nested(3, 0));
  printf("ptr: %d %d\n", ptr_sum(v, v + 40), ptr_sum(v + 3, v + 3));
  printf("arr: %d %d\n", arr_sum(v, 40), arr_sum(v, 0));
  /* 10 takes the steps 10, 7, 4, 1 and so counts 4; zero and negative inputs never enter the loop. */
  printf("while: %d %d %d\n", while_cnt(10), while_cnt(0), while_cnt(-5));
  printf("var: %d %d\n", var_step(20, 3), var_step(20, 7));
  sink = 0;
  return 0;
}
