// Loops whose compares -Xautovecreg=3 moves to the vector unit (a
// record-form vector compare and the read of CR6 after it) are still
// count-register loops: those two operations leave the count register
// alone. Counts of 0, 1, 5 and below 0 are diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for f in "-O2 -Xautovecreg=3" "-O2 -Xvectorize -Xautovecreg=3 -Xusevectors -Xuseintcmp"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref %t/ours || exit 1; \
// RUN: done
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xvectorize -Xautovecreg=3 -Xusevectors -Xuseintcmp -I%S/../../../e2e/include -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
#include <stdio.h>
#define NOINLINE __attribute__((noinline))

NOINLINE void add_sat(short *d, const short *s, int n) {
  for (int i = 0; i < n; i++) {
    int v = d[i] + s[i];
    d[i] = (short)(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
  }
}
// CHECK-LABEL: .add_sat:
// CHECK: mtctr
// CHECK: vcmpgtsw.
// CHECK: vcmpgtsw.
// CHECK: bdnz
// CHECK-NOT: bne
// CHECK: .size .add_sat

NOINLINE int sum_abs_diff(const unsigned char *a, const unsigned char *b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
  return s;
}
// CHECK-LABEL: .sum_abs_diff:
// CHECK: mtctr
// CHECK: vcmpgtsw.
// CHECK: bdnz
// CHECK-NOT: bne
// CHECK: .size .sum_abs_diff

static short d[8], s[8];
static unsigned char a[8], b[8];

int main(void) {
  static const int counts[] = {0, 1, 5, 8, -3};
  for (int c = 0; c < 5; c++) {
    for (int i = 0; i < 8; i++) {
      d[i] = (short)(i & 1 ? 30000 - i * 1000 : -30000 + i * 3000);
      s[i] = (short)(i & 2 ? -9000 : 9000);
      a[i] = (unsigned char)(i * 41);
      b[i] = (unsigned char)(200 - i * 29);
    }
    add_sat(d, s, counts[c]);
    printf("n=%d:", counts[c]);
    for (int i = 0; i < 8; i++) printf(" %d", d[i]);
    printf(" | %d\n", sum_abs_diff(a, b, counts[c]));
  }
  return 0;
}
