// -Xuseintcmp: under fast math a branch on single-precision values
// compares their bit patterns as two's complement integers (negations,
// absolute values and literals folded into the patterns; -0.0 and 0.0 both
// 0). Without fast math the float compares stay (a NaN has no integer
// order), so the run with a NaN matches too.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: qemu-ppc %t/ref nan > %t/ref.nan
// RUN: sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='-O2 -Xuseintcmp -Xfastmath' %S/../../../e2e/run-c.sh %s" > %t/fast
// RUN: diff %t/ref.out %t/fast
// RUN: sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='-O2 -Xuseintcmp' %S/../../../e2e/run-c.sh %s nan" > %t/nan
// RUN: diff %t/ref.nan %t/nan
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xuseintcmp -Xfastmath -I%S/../../../e2e/include -s %t/f.s %s
// RUN: FileCheck %s < %t/f.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xuseintcmp -I%S/../../../e2e/include -s %t/n.s %s
// RUN: FileCheck --check-prefix=KEEP %s < %t/n.s
// CHECK-LABEL: .fcmp:
// CHECK-NOT: fcmpu
// CHECK: .size .fcmp
// KEEP-LABEL: .fcmp:
// KEEP: fcmpu
#include <stdio.h>
float fv[11] = {1.0f, -1.0f, 0.0f, -0.0f, 2.5f, 1e30f, -1e30f, 1e-30f, -2.5f, 3.0f, 0.0f};
__attribute__((noinline)) int fcmp(int i, int j) {
  float x = fv[i], y = fv[j];
  int r = 0;
  if (x > y) r |= 1;
  if (x < y) r |= 2;
  if (x >= y) r |= 4;
  if (x <= y) r |= 8;
  if (x == y) r |= 16;
  if (x != y) r |= 32;
  if (-x < y) r |= 64;
  if (__builtin_fabsf(x) > y) r |= 128;
  if (x < 0.0f) r |= 256;
  if (x == 0.0f) r |= 512;
  if (-__builtin_fabsf(x) < y) r |= 1024;
  if (x >= -2.5f) r |= 2048;
  return r;
}
int main(int argc, char **argv) {
  // With an argument a NaN takes part (not under fast math).
  const int n = argc > 1 ? 11 : 10;
  fv[10] = fv[5] * fv[5] * 0.0f;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) printf("%d ", fcmp(i, j));
  printf("\n");
  return 0;
}
