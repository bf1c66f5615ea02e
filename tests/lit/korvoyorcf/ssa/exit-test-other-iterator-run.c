// An exit test of a counter stepping by one towards a limit it was below
// on entry (i + l < n beside l < 255, as a compressor's match loop has),
// whose counter nothing else reads, tests another counter of the loop for
// equality with the limit moved by their difference, computed before the
// loop (l + 1 == n - i): the tested counter and its step go. The forms run
// with the first value and the limit at the ends of int and unsigned (the
// difference wraps), the limit on the left and counting down; near misses
// keep their test: nothing before the loop tests the first value (a
// do-while), the counter read after the loop, steps of two, a guard of
// another limit. Against the reference build at every level.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in -O0 -O1 -O2 -O3 -Os; do \
// RUN:   KORVO_E2E_CFLAGS=$o KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s

// RAN: -O0: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Os: same
#include <limits.h>
#include <stdio.h>

#define N __attribute__((noinline))

static unsigned char buf[64];

// The match loop of a compressor: i + l < n tested, l counted. Three
// steps a pass (l and the two byte walks), the limit n - i made before.
// CHECK-LABEL: .match:
// CHECK: subf
// CHECK-NEXT: [[LOOP:\.\.L\.[0-9]+]]:
// CHECK-NEXT: addi
// CHECK-NEXT: addi
// CHECK-NEXT: cmpw
// CHECK-NEXT: addi
// CHECK-NEXT: beq
// CHECK-NEXT: bdz
// CHECK-NEXT: lbz
// CHECK-NEXT: lbz
// CHECK-NEXT: cmpw
// CHECK-NEXT: beq 0, [[LOOP]]
N int match(const unsigned char *s, int i, int c, int n) {
  int l = 0;
  while (i + l < n && l < 255 && s[c + l] == s[i + l]) l++;
  return l;
}
// No memory: the limit and the first value at the ends of int.
// CHECK-LABEL: .span:
// CHECK: subf
// CHECK-NEXT: [[LOOP:\.\.L\.[0-9]+]]:
// CHECK-NEXT: addi
// CHECK-NEXT: cmpw
// CHECK-NEXT: beq
// CHECK-NEXT: bdnz 0, [[LOOP]]
N int span(int i, int n) {
  int l = 0;
  while (i + l < n && l < 300) l++;
  return l;
}
N unsigned uspan(unsigned i, unsigned n, const unsigned char *s) {
  unsigned l = 0;
  while (i + l < n && l < 40 && s[l] != 7) l++;
  return l;
}
// The limit on the left.
N int span_left(int i, int n, const unsigned char *s) {
  int l = 0;
  while (n > i + l && l < 50 && s[l]) l++;
  return l;
}
// Counting down: j > lo tested, k stepped alike.
N int down(const unsigned char *s, int j, int lo, int k) {
  int m = 0;
  while (j > lo && m < 30 && s[k & 63]) { j--; k--; m += s[k & 63] & 1; }
  return m + k;
}
// Inside a walk over candidates (a hash chain): n - i is the same for
// every candidate, so it is made once before the walk, not at each entry
// into the match loop.
// CHECK-LABEL: .longest:
// CHECK: subf
// CHECK: [[WALK:\.\.L\.[0-9]+]]:
// CHECK-NOT: subf
// CHECK: mtctr
// CHECK-NEXT: [[LOOP:\.\.L\.[0-9]+]]:
// CHECK-NEXT: addi
// CHECK: bdz
// CHECK: beq 0, [[LOOP]]
N int longest(const unsigned char *s, int i, int c, int n, const signed char *prev) {
  int best = 0, tries = 6;
  while (c >= 0 && tries--) {
    int l = 0;
    while (i + l < n && l < 255 && s[c + l] == s[i + l]) l++;
    if (l > best) best = l + c;
    c = prev[c];
  }
  return best;
}
// The first value changes in the outer loop: the limit is made on each
// entry into the inner loop.
N int each_start(const unsigned char *s, int n, int d) {
  int t = 0;
  for (int i = 0; i < n; i += d) {
    int l = 0;
    while (i + l < n && l < 40 && s[l] == s[i + l]) l++;
    t = t * 3 + l;
  }
  return t;
}
// Near misses. Nothing tested before the loop: the first value may be
// past the limit.
// CHECK-LABEL: .unguarded:
// CHECK: mtctr
// CHECK-NEXT: [[LOOP:\.\.L\.[0-9]+]]:
// CHECK-NEXT: addi
// CHECK-NEXT: addi
// CHECK-NEXT: cmpw
// CHECK-NEXT: bge
N int unguarded(int i, int n) {
  int l = 0;
  do l++; while (i + l < n && l < 100);
  return l;
}
// The tested counter is read after the loop.
// CHECK-LABEL: .read_after:
// CHECK: cmpw
// CHECK-NOT: .size
// CHECK: ble 0,
N int read_after(int i, int n, const unsigned char *s) {
  int l = 0, x = i;
  while (x < n && l < 60 && s[l & 63]) { x++; l++; }
  return x * 3 + l;
}
// Steps of two.
N int step_two(int i, int n, const unsigned char *s) {
  int l = 0;
  while (i + 2 * l < n && l < 20 && s[l]) l++;
  return l;
}
// The guard tests another limit.
N int other_guard(int i, int n, int m, const unsigned char *s) {
  int l = 0;
  if (i >= m) return -1;
  while (i + l + 1 < n && l < 70 && s[l & 63] != 3) l++;
  return l;
}

int main(void) {
  for (int k = 0; k < 64; k++) buf[k] = (unsigned char)("abcabcabdabcabcabcx"[k % 19] + (k > 40));
  long t = 0;
  for (int i = 0; i < 64; i += 3)
    for (int c = 0; c < i; c += 5)
      for (int n = 0; n <= 64; n += 7) t = t * 31 + match(buf, i, c, n);
  printf("match %ld\n", t);
  static signed char prev[64];
  for (int k = 0; k < 64; k++) prev[k] = (signed char)(k % 3 == 0 ? -1 : k / 2 - 1);
  t = 0;
  for (int i = 0; i < 64; i += 2)
    for (int n = 0; n <= 64; n += 9) t = t * 31 + longest(buf, i, i - 1, n, prev) + 5 * each_start(buf, n, i % 5 + 1);
  printf("chains %ld\n", t);
  static const int vals[] = {INT_MIN, INT_MIN + 1, -300, -1, 0, 1, 5, 299, 300, INT_MAX - 300, INT_MAX - 1, INT_MAX};
  const int nv = (int)(sizeof vals / sizeof vals[0]);
  t = 0;
  for (int a = 0; a < nv; a++)
    for (int b = 0; b < nv; b++) {
      t = t * 7 + span(vals[a], vals[b]);
      t = t * 7 + (long)uspan((unsigned)vals[a], (unsigned)vals[b], buf);
      t = t * 7 + span_left(vals[a], vals[b], buf);
      t = t * 7 + unguarded(vals[a], vals[b]);
      t = t * 7 + read_after(vals[a], vals[b], buf);
      t = t * 7 + step_two(vals[a], vals[b] / 2, buf);
      t = t * 7 + other_guard(vals[a], vals[b], vals[(a + b) % nv], buf);
      if (vals[a] > -1000 && vals[a] < 1000) t = t * 7 + down(buf, vals[a], vals[b], vals[a] & 63);
    }
  printf("ends %ld\n", t);
  return 0;
}
