// Vector selects (384): an equality test whose operand the VMX unit holds
// (a value moved to a vector register for another use, -Xautovecreg=2)
// chooses the join's values in vector registers: vcmpequw of the compared
// values, element 0 splatted, vsel of the arms' values. With arm hoisting
// (351) off the diamond is left for it; a test on a scalar operand, an
// ordering test and an arm that loads keep their branch. Diffed with the
// reference.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xautovecreg=2 -Xopt_disable=351 -tt33,0x12 -s %t/o.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/o.s
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2 -Xautovecreg=2 -Xopt_disable=351" "-O2 -Xautovecreg=2" "-O3 -Xautovecreg=2 -Xopt_disable=351" "-O2 -Xautovecreg=2 -Xopt_disable=351 -Xbranchless=2"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f -Xfusedmadd=0' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
#include <stdio.h>

#define NI __attribute__((noinline))

// x is shifted by a variable amount (a vector-register request) and
// stored; the test reads it from the vector.
NI void eq(int n, const int *a, const int *b, int *out, int *xs) {
  for (int i = 0; i < n; i++) {
    int bi = b[i], ai = a[i];
    int x = ai << (bi & 7);
    int r;
    xs[i] = x;
    if (x == bi) r = ai - bi;
    else r = bi + 7;
    out[i] = r;
  }
}
// OPT: optimise_diamond BB{{[0-9]+}} BB{{[0-9]+}} BB{{[0-9]+}} BB{{[0-9]+}}: 1 vector select(s)
// ASM-LABEL: .eq:
// ASM: vcmpequw
// ASM: vsel
// ASM: bdnz

// "!=" with two values chosen: the arms swap places in the select.
NI void ne2(int n, const int *a, const int *b, int *out, int *xs) {
  for (int i = 0; i < n; i++) {
    int bi = b[i], ai = a[i];
    int x = ai << (bi & 3);
    int r, s;
    xs[i] = x;
    if (bi != x) { r = ai + 1; s = bi; }
    else { r = bi * 3; s = ai - 9; }
    out[i] = r - s * 2;
  }
}
// OPT: optimise_diamond BB{{[0-9]+}} BB{{[0-9]+}} BB{{[0-9]+}} BB{{[0-9]+}}: 2 vector select(s)

// An ordering test: no vector select.
NI void lt(int n, const int *a, const int *b, int *out, int *xs) {
  for (int i = 0; i < n; i++) {
    int bi = b[i], ai = a[i];
    int x = ai << (bi & 7);
    xs[i] = x;
    out[i] = x < bi ? ai : bi - 1;
  }
}
// OPT-NOT: vector select

int main(void) {
  int a[24], b[24], o[24], xs[24];
  for (int i = 0; i < 24; i++) {
    a[i] = i * 3 % 7 - 2;
    b[i] = (i * 5 + 1) % 4;
  }
  a[3] = 1, b[3] = 1, a[5] = 2, b[5] = 8, a[7] = 0, b[7] = 0, a[9] = -1, b[9] = 1;
  eq(24, a, b, o, xs);
  for (int i = 0; i < 24; i++) printf("%d %d%c", o[i], xs[i], i % 8 == 7 ? '\n' : ' ');
  ne2(24, a, b, o, xs);
  for (int i = 0; i < 24; i++) printf("%d %d%c", o[i], xs[i], i % 8 == 7 ? '\n' : ' ');
  lt(24, a, b, o, xs);
  for (int i = 0; i < 24; i++) printf("%d %d%c", o[i], xs[i], i % 8 == 7 ? '\n' : ' ');
  return 0;
}
