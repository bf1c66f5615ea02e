// Two address variables that always hold the same value (the global
// optimiser keeps v[i]'s address for the test and again for the arm that
// reads v[i++]) become one (15) although each is stepped in its own TN:
// the users outside the second variable read the first, and the second,
// left stepping only itself, goes. The arms then reuse the tested load.
// Merge steps diffed with the reference (empty halves, one side running
// out first, equal keys).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2" "-O2 -tc165" "-O2 -tc165 -tt33,0x100"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f -Xfusedmadd=0' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tc165 -tt33,0x10 -I%S/../../../e2e/include -s %t/a.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/a.s
#include <stdio.h>

int tmp[64];

__attribute__((noinline)) void merge_pass(const int *v, int n, int w) {
  for (int lo = 0; lo < n; lo += 2 * w) {
    int mid = lo + w < n ? lo + w : n, hi = lo + 2 * w < n ? lo + 2 * w : n;
    int i = lo, j = mid, k = lo;
    while (i < mid && j < hi) tmp[k++] = v[i] <= v[j] ? v[i++] : v[j++];
    while (i < mid) tmp[k++] = v[i++];
    while (j < hi) tmp[k++] = v[j++];
  }
}
// OPT: merge_pass/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [15:merged common phi node
// The two loads of the test, then no load in the arms before the store.
// ASM-LABEL: .merge_pass:
// ASM:      lwa
// ASM-NEXT: lwa
// ASM-NEXT: cmpw
// ASM-NOT:  lwa
// ASM:      stw

int v[64];

int main(void) {
  for (int w = 1; w <= 16; w *= 2) {
    for (int x = 0; x < 64; x++) v[x] = (x * 29 + w) % 13 - 6;
    for (int n = 0; n <= 64; n += 21) {
      for (int x = 0; x < 64; x++) tmp[x] = -100;
      merge_pass(v, n, w);
      unsigned h = 0;
      for (int x = 0; x < 64; x++) h = h * 31 + (unsigned)tmp[x];
      printf("w=%d n=%d %u\n", w, n, h);
    }
  }
  return 0;
}
