// If/else and conditional expressions that only choose a value become
// selects (384) under -Xbranchless, expanded without a branch. The
// compared words are extended as the relation reads them: sums that wrap,
// unsigned words above 0x7fffffff (literals too), arms that overwrite the
// compared variable, several values chosen at once, selects in loops,
// and single-precision selects under -Xfastmath. Diffed with the
// reference at each setting.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2" "-O2 -Xbranchless=1" "-O2 -Xbranchless=2" "-O2 -Xbranchless=2 -Xfastmath" "-O2 -tc165 -Xbranchless=2" "-O3 -Xbranchless=2"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f -Xfusedmadd=0' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
#include <stdio.h>

#define NI __attribute__((noinline))

NI int lt(int a, int b, int x, int y) { return a < b ? x : y; }
NI int gt(int a, int b, int x, int y) { return a > b ? x : y; }
NI int le(int a, int b, int x, int y) { return a <= b ? x : y; }
NI int ge(int a, int b, int x, int y) { return a >= b ? x : y; }
NI int eq(int a, int b, int x, int y) { return a == b ? x : y; }
NI int ne(int a, int b, int x, int y) { return a != b ? x : y; }
NI int ult(unsigned a, unsigned b, int x, int y) { return a < b ? x : y; }
NI int ugt(unsigned a, unsigned b, int x, int y) { return a > b ? x : y; }
NI int ule(unsigned a, unsigned b, int x, int y) { return a <= b ? x : y; }
NI int uge(unsigned a, unsigned b, int x, int y) { return a >= b ? x : y; }

// Words computed in the routine: their register's upper half is not the
// extension until the select extends them.
NI int wrapped(int a, int b, int c) {
  int s = a + b, t = c * 3;
  int r;
  if (s < t) r = s; else r = t;
  return r;
}
NI int uwrapped(unsigned a, unsigned b) {
  unsigned s = a + b;
  return s > 0x80000000u ? 1 : 2;
}
NI int uliteral(unsigned a) { return a < 0x90000000u ? 7 : 8; }
NI int flag(int a, int b) { return a < b; }
NI int notflag(int a, int b) { return a < b ? 0 : 1; }

// The arm overwrites the compared variable and the value chosen.
NI int clamp(int x, int lo, int hi) {
  if (x < lo) x = lo;
  if (x > hi) x = hi;
  return x;
}
// Two values chosen by one test, one of them from the other's old value.
NI int swap_order(int a, int b) {
  int lo = a, hi = b;
  if (b < a) {
    lo = b;
    hi = a;
  }
  return lo * 1000 + hi;
}
// Arm values computed from several instructions.
NI int arms(int a, int b) {
  int r;
  if (a > b) r = (a - b) * 3 + (a >> 2);
  else r = (b ^ a) + 17;
  return r;
}
// A select in a loop: the running maximum and its place.
NI int argmax(const int *v, int n) {
  int best = v[0], at = 0;
  for (int i = 1; i < n; i++)
    if (v[i] > best) {
      best = v[i];
      at = i;
    }
  return at * 100000 + best;
}
// An arm that divides stays a branch (the division may trap).
NI int guarded(int a, int b) { return b != 0 ? a / b : -1; }
// Floating values computed in registers (arguments arrive in memory).
#define HALF(i) ((float)(i) * 0.5f)
NI float fmin2(int i, int j) {
  float a = HALF(i), b = HALF(j);
  return a < b ? a : b;
}
NI float fpick(int i, int j) {
  float a = HALF(i), b = HALF(j), r = a + 1.0f;
  if (a == b) r = b * 3.0f;
  return r;
}
NI float fpick_ne(int i, int j) { float a = HALF(i), b = HALF(j); return a != b ? a - 3.0f : b + 4.0f; }
NI float fpick_ge(int i, int j) { float a = HALF(i), b = HALF(j); return a >= b ? a * 5.0f : 6.0f; }
NI float fpick_gt(int i, int j) { float a = HALF(i), b = HALF(j); return a > b ? a + 1.0f : b * 2.0f; }
NI float fpick_le(int i, int j) { float a = HALF(i), b = HALF(j); return a <= b ? 9.0f : b - a; }

int main(void) {
  static const int vals[] = {0, 1, -1, 2, -2, 0x7fffffff, -0x7fffffff - 1, 12345, -9876};
  const int n = sizeof vals / sizeof vals[0];
  long sum = 0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      int a = vals[i], b = vals[j];
      int r[10] = {lt(a, b, 3, 4),   gt(a, b, 3, 4),   le(a, b, a, b),   ge(a, b, -5, 6),   eq(a, b, 1, 0),
                   ne(a, b, 0, 1),   ult(a, b, 11, 12), ugt(a, b, 13, 14), ule(a, b, 15, 16), uge(a, b, 17, 18)};
      for (int k = 0; k < 10; k++) sum = sum * 31 + r[k];
      printf("%d %d: %d %d %d %d %d %d %d %d %d %d | %d %d %d %d %d %d %d %d\n", a, b, r[0], r[1], r[2], r[3], r[4],
             r[5], r[6], r[7], r[8], r[9], wrapped(a, b, j - 4), uwrapped(a, b), uliteral(a), flag(a, b),
             notflag(a, b), clamp(a, -100, b), swap_order(i - 4, j - 4), arms(a, b));
    }
  int v[12] = {3, 9, -2, 9, 40, 7, 40, 1, -50, 41, 0, 2};
  printf("argmax %d %d\n", argmax(v, 12), argmax(v, 4));
  printf("guarded %d %d\n", guarded(7, 2), guarded(7, 0));
  for (int i = -3; i < 4; i++)
    for (int j = -3; j < 4; j++)
      printf("f %g %g %g %g %g %g\n", fmin2(i, j), fpick(i, j), fpick_ne(i, j), fpick_ge(i, j), fpick_gt(i, j),
             fpick_le(i, j));
  printf("sum %ld\n", sum);
  return 0;
}
