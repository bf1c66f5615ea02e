// A loop whose exit test compares two int counters that index one byte
// array (i < j walking towards each other, as a reversal does) compares
// the two address walks strength reduction makes for the accesses: both
// counters go, the loop keeps two steps and an unsigned compare (cmplw)
// of the walks. Near misses keep their counters: accesses only on some
// passes, walks over two arrays, steps of two, element walks of int,
// unsigned counters (which may wrap). Every form runs on arrays at the
// start and end of static data and a local array, for lengths 0 to 9,
// against the reference build at every level.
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
#include <stdio.h>
#include <string.h>

#define N __attribute__((noinline))

// The reversal's loop: two loads, two stores, two steps, one compare.
// CHECK-LABEL: reverse:
// CHECK: [[LOOP:\.\.L\.[0-9]+]]:
// CHECK-NEXT: lbz
// CHECK-NEXT: lbz
// CHECK-NEXT: stb
// CHECK-NEXT: stb
// CHECK-NEXT: addi
// CHECK-NEXT: addi
// CHECK-NEXT: cmplw
// CHECK-NEXT: blt 0, [[LOOP]]
// CHECK: .size
N void reverse(char *s, int n) {
  for (int i = 0, j = n - 1; i < j; i++, j--) { char c = s[i]; s[i] = s[j]; s[j] = c; }
}
// i <= j and i != j read the walks too.
// CHECK-LABEL: palindrome:
// CHECK: [[LOOP:\.\.L\.[0-9]+]]:
// CHECK-NOT: cmpw
// CHECK: cmplw
// CHECK-NEXT: srwi
// CHECK-NEXT: and
// CHECK-NEXT: ble 0, [[LOOP]]
N int palindrome(const char *s, int n) {
  int i = 0, j = n - 1, same = 1;
  while (i <= j) { same &= s[i] == s[j]; i++; j--; }
  return same;
}
// Walks a step apart (s[j - 1] walks base + j - 1) compare as the counters.
N void reverse_below(char *s, int n) {
  for (int i = 0, j = n; i < j; i++, j--) { char c = s[i]; s[i] = s[j - 1]; s[j - 1] = c; }
}
N int meet(const unsigned char *s, int n) {
  int i = 0, j = n, sum = 0;
  if (n <= 0) return -1;
  do { sum += s[i] * 3 + s[j - 1]; i++; j--; } while (i != j && i < j);
  return sum;
}
// Near misses: the counters stay and are compared.
// CHECK-LABEL: some_passes:
// CHECK: cmpw 0,
// CHECK-LABEL: two_arrays:
// CHECK: cmpw 0,
// CHECK-LABEL: step_two:
// CHECK: cmpw 0,
// CHECK-LABEL: reverse_ints:
// CHECK: cmpw 0,
N int some_passes(const char *s, int n) {
  int sum = 0;
  for (int i = 0, j = n - 1; i < j; i++, j--)
    if (i & 1) sum += s[i] - s[j];
  return sum;
}
N int two_arrays(const char *a, const char *b, int n) {
  int sum = 0;
  for (int i = 0, j = n - 1; i < j; i++, j--) sum += a[i] * b[j];
  return sum;
}
N int step_two(const char *s, int n) {
  int sum = 0;
  for (int i = 0, j = n - 1; i < j; i += 2, j--) sum += s[i] ^ s[j];
  return sum;
}
N void reverse_ints(int *s, int n) {
  for (int i = 0, j = n - 1; i < j; i++, j--) { int c = s[i]; s[i] = s[j]; s[j] = c; }
}
N int unsigned_counters(const char *s, unsigned n) {
  int sum = 0;
  for (unsigned i = 0, j = n - 1; i < j && j != ~0u; i++, j--) sum += s[i] - 2 * s[j];
  return sum;
}

char first[16] = "abcdefghijklmno";
int ints[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
char last[16] = "ponmlkjihgfedcb";

N void run(char *s) {
  for (int n = 0; n <= 9; ++n) {
    char t[16];
    memcpy(t, s, sizeof t);
    reverse(t, n);
    reverse_ints(ints, n);
    char u[16];
    memcpy(u, s, sizeof u);
    reverse_below(u, n);
    printf("%.10s ", u);
    printf("%d %.9s %d %d %d %d %d %d %d %d\n", n, t, palindrome(t, n), palindrome("abcba", n > 5 ? 5 : n),
           meet((const unsigned char *)t, n), some_passes(t, n), two_arrays(t, s, n), step_two(t, n),
           unsigned_counters(t, (unsigned)n), ints[0] * 100 + ints[n > 0 ? n - 1 : 0]);
  }
}

int main(void) {
  char local[16] = "0123456789ABCDE";
  run(first);
  run(last);
  run(local);
  return 0;
}
