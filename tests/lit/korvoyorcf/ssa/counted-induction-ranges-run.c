// An induction variable of a loop with a known trip count has a known
// range: its initial value up to that plus (count - 1) steps, so the word
// extensions of an index in an unrolled loop go. A variable that would
// leave the word within the count keeps its extension, and so does one
// stepped by a variable amount. Every result is diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: diff %t/ref %t/ours
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
#include <stdio.h>
#define NOINLINE __attribute__((noinline))
#define N 64
short sb[N];
int ia[N];
long long wide[N];

// Unrolled by two with a count of N / 2: i and i + 1 stay within 0 .. N.
NOINLINE void fill(void) {
  for (int i = 0; i < N; i++) { sb[i] = (short)(1000 - i); ia[i] = i; }
}
// CHECK-LABEL: .fill:
// CHECK: mtctr
// CHECK-NOT: extsw
// CHECK: bdnz

// Wraps past the top of the word within the count: the widening stays.
NOINLINE void near_top(void) {
  int k = 0x7fffffe0;
  for (int i = 0; i < N; i++) { wide[i] = (long long)(unsigned)k; k = (int)((unsigned)k + 1u); }
}
// Starts below zero and steps up through it as an unsigned value.
NOINLINE void through_zero(void) {
  unsigned u = 0xfffffff0u;
  for (int i = 0; i < N; i++) { wide[i] = (long long)u; u += 1; }
}
NOINLINE void by_step(int s) {
  int k = 0;
  for (int i = 0; i < N; i++) { wide[i] = k; k += s; }
}

int main(void) {
  unsigned long long h = 0;
  fill();
  for (int i = 0; i < N; i++) h = h * 31 + (unsigned)sb[i] * 7u + (unsigned)ia[i];
  printf("%llx\n", h);
  near_top();
  for (int i = 0; i < N; i += 7) printf("%llx ", wide[i]);
  through_zero();
  for (int i = 0; i < N; i += 7) printf("%llx ", wide[i]);
  by_step(0x3000000);
  for (int i = 0; i < N; i += 7) printf("%llx ", wide[i]);
  printf("\n");
  return 0;
}
