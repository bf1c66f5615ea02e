// Loop unrolling keeps every loop's behaviour: counted loops (removed,
// one trip, full, by an exact factor), uncounted loops with a remainder and
// the wrap-around guard near the ends of int and unsigned, negative and
// non-unit steps, <=, >=, !=, bounds read from memory that the body or a
// call changes (must not be unrolled), breaks and returns in the body,
// endless loops left by a break, loops too big to unroll (count-down form)
// and repeat loops with compiler parameter 9, at several factors, under
// qemu against the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-Xunroll=1" "-Xunroll=2" "-Xunroll=3" "-Xunroll=8" "-Xunroll=1 -tm10=400" "-Xunroll=1 -tm10=4" \
// RUN:          "-Xunroll=1 -Xxopt=1 -tm9=100" "-O1 -Xunroll=1 -Xreg=2 -Xmopt=1" "-Xunroll=1 -Xintedge=1"; do \
// RUN:   sh -c "KORVO_RUN_TIMEOUT=60 KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; \
// RUN: done > %t/runs
// RUN: FileCheck %s < %t/runs
// CHECK: -Xunroll=1: same
// CHECK-NEXT: -Xunroll=2: same
// CHECK-NEXT: -Xunroll=3: same
// CHECK-NEXT: -Xunroll=8: same
// CHECK-NEXT: -Xunroll=1 -tm10=400: same
// CHECK-NEXT: -Xunroll=1 -tm10=4: same
// CHECK-NEXT: -Xunroll=1 -Xxopt=1 -tm9=100: same
// CHECK-NEXT: -O1 -Xunroll=1 -Xreg=2 -Xmopt=1: same
// CHECK-NEXT: -Xunroll=1 -Xintedge=1: same
#include <limits.h>
#include <stdio.h>

static int a[300];
static int limit_g = 37;
static unsigned h;
static void mix(int v) { h = h * 31u + (unsigned)v; }
static void shrink(void) { limit_g -= 3; }

static int counted(void) {
  int i, s = 0;
  for (i = 0; i < 10; i++) a[i] = i * 3;
  for (i = 5; i < 5; i++) s += 1000;
  for (i = 5; i < 6; i++) s += 7;
  for (i = 0; i < 100; i++) s += a[i % 10];
  for (i = 0; i <= 99; i += 3) s += i;
  for (i = 100; i > 0; i -= 7) s -= i;
  for (i = 100; i >= -5; i--) s ^= i;
  for (i = 0; i != 60; i += 4) s += i;
  for (i = 7; i != 7 + 64; i += 8) s += i;
  return s;
}

static int uncounted(int n, int m) {
  int i, s = 0;
  for (i = 0; i < n; i++) s += i * 2;
  for (i = m; i < n; i += 3) s += i;
  for (i = n; i > m; i--) s -= i;
  for (i = n; i >= m; i -= 2) s += i & 5;
  for (i = m; i <= n; i++) s ^= i;
  for (i = m; i != n; i++) { s += i; if (s > 100000) break; }
  return s;
}

static int near_limits(void) {
  int i, s = 0;
  unsigned u;
  for (i = INT_MAX - 10; i < INT_MAX; i++) s += i & 3;
  for (i = INT_MAX - 9; i < INT_MAX - 1; i += 4) s += i & 7;
  for (i = INT_MIN + 10; i > INT_MIN; i--) s += i & 3;
  for (i = INT_MIN + 11; i > INT_MIN + 4; i -= 4) s += i & 7;
  for (u = UINT_MAX - 12; u < UINT_MAX; u++) s += (int)(u & 3);
  for (u = 12; u > 0; u--) s += (int)u;
  for (u = 0; u <= 40; u += 5) s += (int)u;
  return s;
}

static int variable_near_limits(int lo, int hi, unsigned ulo, unsigned uhi) {
  int i, s = 0;
  unsigned u;
  for (i = lo; i < hi; i++) s += i & 3;
  for (i = hi; i > lo; i -= 3) s += i & 7;
  for (u = ulo; u < uhi; u++) s += (int)(u & 3);
  for (u = uhi; u > ulo; u -= 2) s += (int)(u & 5);
  return s;
}

static int bounds_that_change(void) {
  int i, s = 0, n = 50;
  for (i = 0; i < n; i++) { s += i; if (i == 10) n = 20; }
  limit_g = 37;
  for (i = 0; i < limit_g; i++) { s += i; if (i == 5) shrink(); }
  int *p = &n;
  n = 30;
  for (i = 0; i < n; i++) { s += i; *p = 25; }
  for (i = 0; i < 40; i++) { if (a[i % 10] == 27) break; s += a[i % 10]; }
  return s;
}

static int endless(int k) {
  int i = 0, s = 0;
  while (1) {
    s += i * k;
    if (s > 5000) break;
    i = i + 1;
  }
  return s + i;
}

static int endless_return(int k) {
  int i = 0, s = 0;
  while (1) {
    s += i * k;
    if (s > 5000) return s + i;
    i = i + 1;
  }
}

/* Too big to unroll, with the index unused in the body: a count-down loop. */
static int count_down(int n, int k) {
  int i;
  unsigned s = 1, t = 2;
  for (i = 0; i < n; ++i) { s = s * 3 + (t >> 2) - k; t = t ^ (s + k * 5); }
  for (i = -3; i <= n; ++i) { s = s * 5 + (t >> 3) - k; t = t ^ (s + k * 7); }
  return (int)(s + t) + i;
}

static int early_return(int n) {
  int i;
  for (i = 0; i < n; i++)
    if (a[i] == 18) return i;
  return -1;
}

static int big_body(int n) {
  int i, s = 0;
  for (i = 0; i < n; i++) {
    a[i + 0] = s + 1; a[i + 1] = a[i] * 2 + 3; a[i + 2] = a[i + 1] - s; a[i + 3] = a[i + 2] ^ 7;
    a[i + 4] = a[i + 3] + a[i]; a[i + 5] = a[i + 4] * 3; a[i + 6] = a[i + 5] - 1; a[i + 7] = a[i + 6] + a[i + 2];
    s += a[i + 7] & 255; s ^= a[i + 3]; s += a[i + 5] % 13; s -= a[i + 1] / 7;
  }
  return s;
}

static int repeat_loops(int n) {
  int i = 0, s = 0;
  do { s += i; i++; } while (i < n);
  i = 10;
  do { s += i * 2; i += 2; } while (i < 40);
  return s;
}

int main(void) {
  mix(counted());
  for (int n = -3; n < 25; n++)
    for (int m = -4; m < 6; m += 3) mix(uncounted(n, m));
  mix(near_limits());
  mix(variable_near_limits(INT_MAX - 9, INT_MAX, UINT_MAX - 11, UINT_MAX));
  mix(variable_near_limits(INT_MIN + 1, INT_MIN + 13, 0, 10));
  mix(variable_near_limits(-5, 5, 3, 3));
  mix(bounds_that_change());
  for (int k = 1; k < 5; k++) mix(endless(k));
  for (int k = 1; k < 5; k++) mix(endless_return(k));
  for (int n = -5; n < 9; n++) mix(count_down(n, 3));
  mix(early_return(20));
  mix(big_body(100));
  for (int n = 0; n < 12; n++) mix(repeat_loops(n));
  printf("%u\n", h);
  return 0;
}
