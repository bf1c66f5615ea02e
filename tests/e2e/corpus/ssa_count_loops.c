/* Loops the SSA optimiser turns into count-down and count-register loops,
   at their edges: zero trips, one trip, bounds next to the 32-bit limits,
   steps other than 1, loops that leave early or call, nested counted
   loops, loops whose work nothing reads. Compare with the optimiser on
   (-Xpostopt). */
#include <stdio.h>

static int calls;
static int bump(int x) { ++calls; return x + 1; }

static int sum_to(int n) { int s = 0; for (int i = 0; i < n; i++) s += i; return s; }
static int sum_from(int a, int b) { int s = 0; for (int i = a; i < b; i++) s += i & 7; return s; }
static int down(int n) { int s = 0; for (int i = n; i > 0; i--) s += i; return s; }
static int down_to(int a, int b) { int s = 0; for (int i = a; i > b; i--) s ^= i; return s; }
static unsigned usum(unsigned a, unsigned b) { unsigned s = 0; for (unsigned i = a; i < b; i++) s += i; return s; }
static int ne_loop(int a, int b) { int s = 0; for (int i = a; i != b; i++) s += 3; return s; }
static int le_loop(int a, int b) { int s = 0; for (int i = a; i <= b; i++) s++; return s; }

int main(void) {
  int a[40];
  for (int i = 0; i < 40; i++) a[i] = i * 3 - 20;
  /* Constant counts: zero, one, many, step 2 and 3, counting down. */
  int s0 = 0, s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0;
  for (int i = 0; i < 0; i++) s0 += a[i];
  for (int i = 5; i < 6; i++) s1 += a[i];
  for (int i = 0; i < 40; i += 2) s2 += a[i];
  for (int i = 1; i < 40; i += 3) s3 += a[i];
  for (int i = 39; i >= 0; i--) s4 += a[i] * i;
  for (int i = 10; i != 40; i += 5) s5 += a[i];
  printf("%d %d %d %d %d %d\n", s0, s1, s2, s3, s4, s5);
  /* Variable counts, zero trips and single trips included. */
  printf("%d %d %d %d\n", sum_to(0), sum_to(1), sum_to(100), sum_to(-5));
  printf("%d %d %d\n", sum_from(7, 7), sum_from(8, 3), sum_from(-10, 10));
  printf("%d %d %d %d\n", down(0), down(1), down(50), down(-3));
  printf("%d %d %d\n", down_to(5, 5), down_to(-3, -20), down_to(0x7ffffff0, 0x7fffff00));
  /* Unsigned and signed bounds next to the limits. */
  printf("%u %u %u\n", usum(0xfffffff0u, 0xffffffffu), usum(0u, 0u), usum(0x7ffffffeu, 0x80000002u));
  printf("%d %d\n", sum_from(0x7ffffff0, 0x7fffffff), sum_from(-0x7fffffff - 1, -0x7fffffff + 5));
  unsigned us = 0;
  for (unsigned i = 0xfffffffau; i < 0xffffffffu; i++) us += i & 0xff;
  int hs = 0;
  for (int i = 0x7ffffff0; i < 0x7ffffff9; i += 4) hs++;  /* the last step stays below the limit */
  printf("%u %d\n", us, hs);
  printf("%d %d %d\n", ne_loop(3, 3 + 17), le_loop(4, 4), le_loop(-2, 0x10));
  /* Early exits and calls in the body. */
  int found = -1;
  for (int i = 0; i < 40; i++)
    if (a[i] == 25) { found = i; break; }
  int c = 0;
  for (int i = 0; i < 12; i++) c = bump(c);
  printf("%d %d %d\n", found, c, calls);
  /* Nested counted loops. */
  int m = 0;
  for (int i = 0; i < 7; i++)
    for (int j = 0; j < i; j++)
      for (int k = 0; k < 3; k++) m += i * j + k;
  printf("%d\n", m);
  /* Loops whose result nothing reads, and one whose result is read. */
  int unused = 0, used = 0;
  for (int i = 0; i < 1000; i++) unused += i;
  for (int i = 0; i < 1000; i++) used += i;
  printf("%d\n", used);
  return 0;
}
