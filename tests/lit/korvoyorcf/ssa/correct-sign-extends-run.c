// -Xassumecorrectsign and extension removal: a counter stepped up by a
// literal keeps its start's sign extension (any level), and with level 2 a
// sum of a sign-extended value and a small literal stays sign extended, so
// the scan's exit value (the incremented counter) needs no extsw. Without
// the control the extensions stay. The run part walks counters next to the
// word's limits without passing them, below zero, from below zero up to 0
// and down to -1, scans of a table through negative and positive indices,
// and a quicksort, diffed with the reference at -O2 and -O3 with the
// control at 0, 1 and 2.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xassumecorrectsign=2 -s %t.two.s %s
// RUN: FileCheck --check-prefix=TWO %s < %t.two.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x10 -s %t.zero.s %s > %t.zero
// RUN: FileCheck --check-prefix=ZERO %s < %t.zero
// RUN: FileCheck --check-prefix=ZERO-ASM %s < %t.zero.s
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -DREF -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: diff %t/ref.out %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xassumecorrectsign=1" %S/../../../e2e/run-c.sh %s' > %t/o2s1
// RUN: diff %t/ref.out %t/o2s1
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xassumecorrectsign=2" %S/../../../e2e/run-c.sh %s' > %t/o2s2
// RUN: diff %t/ref.out %t/o2s2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3 -Xassumecorrectsign=1" %S/../../../e2e/run-c.sh %s' > %t/o3s1
// RUN: diff %t/ref.out %t/o3s1
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3 -Xassumecorrectsign=2" %S/../../../e2e/run-c.sh %s' > %t/o3s2
// RUN: diff %t/ref.out %t/o3s2
#include <stdio.h>

// The scan stops at the first element not below p; its exit value is the
// incremented counter.
__attribute__((noinline)) int scan_up(const int *v, int i, int p) {
  while (v[i] < p) i++;
  return i;
}
// The loop is the pointer step, the counter step, the load and the test,
// and the counter leaves it as it is.
// TWO-LABEL: .scan_up:
// TWO:      add
// TWO-NEXT: ..L.{{[0-9]+}}:
// TWO-NEXT: addi {{.*}},4
// TWO-NEXT: addi {{.*}},1
// TWO-NEXT: lwa
// TWO-NEXT: cmpw
// TWO-NEXT: blt
// TWO-NEXT: ..L.{{[0-9]+}}:
// TWO-NEXT: bclr
// ZERO-NOT: scan_up/{{.*}}[18:redundant sign extend replaced with copy
// ZERO-ASM-LABEL: .scan_up:
// ZERO-ASM:      blt
// ZERO-ASM-NEXT: extsw %r3,%r3

__attribute__((noinline)) int scan_down(const int *v, int j, int p) {
  while (v[j] > p) j--;
  return j;
}

// Counters near the limits: the last value is the limit itself.
__attribute__((noinline)) long long up_to(int from, int to) {
  long long s = 0;
  int i;
  for (i = from; i < to; i += 1) s += i;
  return s + i;
}
__attribute__((noinline)) long long up_by3(int from, int to) {
  long long s = 0;
  int i = from;
  while (i < to) { s = s * 3 + i; i += 3; }
  return s + i;
}
__attribute__((noinline)) long long down_to(int from, int to) {
  long long s = 0;
  int j = from;
  while (j > to) { s += j; j--; }
  return s + j;
}
__attribute__((noinline)) unsigned long long uns_up(unsigned from, unsigned to) {
  unsigned long long s = 0;
  unsigned u;
  for (u = from; u < to; u++) s += u;
  return s + u;
}

static int tab[64];
static void quick(int *v, int lo, int hi) {
  while (lo < hi) {
    int p = v[(lo + hi) / 2], i = lo, j = hi;
    while (i <= j) {
      while (v[i] < p) i++;
      while (v[j] > p) j--;
      if (i <= j) { int t = v[i]; v[i] = v[j]; v[j] = t; i++; j--; }
    }
    if (j - lo < hi - i) { quick(v, lo, j); lo = i; } else { quick(v, i, hi); hi = j; }
  }
}

int main(void) {
  for (int k = 0; k < 64; k++) tab[k] = k * 7 - 200;
  const int *mid = tab + 32;
  printf("scan_up %d %d %d %d\n", scan_up(mid, -32, -150), scan_up(mid, -5, 0), scan_up(mid, 0, 241),
         scan_up(tab, 0, -200));
  printf("scan_down %d %d %d\n", scan_down(mid, 31, -100), scan_down(mid, 5, -300 + 100), scan_down(mid, -1, -190));
  printf("up %lld %lld %lld %lld\n", up_to(0x7ffffff0, 0x7fffffff), up_to(-10, 0), up_to(-0x7fffffff - 1, -0x7ffffff0),
         up_to(5, 5));
  printf("up3 %lld %lld %lld\n", up_by3(0x7ffffff0, 0x7ffffffc), up_by3(-7, 2), up_by3(-0x7fffffff - 1, -0x7ffffff8));
  printf("down %lld %lld %lld\n", down_to(3, -1), down_to(0x7fffffff, 0x7ffffff0), down_to(-0x7ffffff0, -0x7fffffff - 1));
  printf("uns %llu %llu\n", uns_up(0x7ffffff0u, 0x7fffffffu), uns_up(0xfffffff0u, 0xffffffffu));
  unsigned seed = 7;
  for (int k = 0; k < 64; k++) { seed = seed * 1103515245u + 12345u; tab[k] = (int)(seed >> 4) - 0x8000000; }
  tab[3] = 0x7fffffff; tab[9] = -0x7fffffff - 1; tab[20] = 0x7fffffff; tab[40] = -0x7fffffff - 1;
  quick(tab, 0, 63);
  unsigned h = 0;
  for (int k = 0; k < 64; k++) h = h * 31 + (unsigned)tab[k];
  printf("sorted %d %d %d %u\n", tab[0], tab[32], tab[63], h);
  return 0;
}
