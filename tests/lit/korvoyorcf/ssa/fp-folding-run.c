// Floating-point folding in the SSA rounds. Without -Xfastmath only the
// exact rules apply (a round trip through double is the value itself;
// negated fused forms); with it constants fold, identities become copies,
// a division by a constant becomes a multiply and a multiply whose only
// user is an add or subtract fuses into it. The values are chosen so that
// every result is exact either way: the output matches the reference
// build at both settings. Constants that are not finite never fold.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 %ssa_vec6" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 %ssa_vec6 -Xfastmath" %S/../../../e2e/run-c.sh %s' > %t/fast
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: diff %t/ref.out %t/ours
// RUN: diff %t/ref.out %t/fast
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_vec6 -I%S/../../../e2e/include -tt33,0x10 -s %t/exact.s %s > %t/exact.txt
// RUN: FileCheck --check-prefix=EXACT %s < %t/exact.txt
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_vec6 -Xfastmath -I%S/../../../e2e/include -tt33,0x10 -s %t/fast.s %s > %t/fast.txt
// RUN: FileCheck --check-prefix=FAST %s < %t/fast.txt
// EXACT: round_trip/{{.*}}[307:scalar_size_conversion_eliminated
// EXACT-NOT: [249:
// EXACT-NOT: [146:
// FAST-DAG: fused/{{.*}}[249:fp multiply add generated
// FAST-DAG: fused_sub/{{.*}}[250:fp multiply sub generated
// FAST-DAG: fused_rsub/{{.*}}[251:fp neg multiply sub generated
// FAST-DAG: neg_fused/{{.*}}[352:fp neg multiply add generated
// FAST-NOT: shared/{{.*}}[249:
// FAST-NOT: infinite/{{.*}}[146:
#include <stdio.h>

volatile float one = 1.0f, zero = 0.0f, big = 3e38f;
__attribute__((noinline)) float fused(float x, float y, float z) { return x * y + z; }
__attribute__((noinline)) double fused_sub(double x, double y, double z) { return x * y - z; }
__attribute__((noinline)) float fused_rsub(float x, float y, float z) { return z - x * y; }
__attribute__((noinline)) float neg_fused(float x, float y, float z) { return -(x * y + z); }
// The product has another user: fusing would compute it twice.
__attribute__((noinline)) float shared(float x, float y, float z, float *out) {
  float p = x * y;
  *out = p;
  return p + z;
}
__attribute__((noinline)) float identities(float x) {
  float a = x * one, b = 2.0f;
  return a * (b * 1.0f) + (x - 0.0f);
}
__attribute__((noinline)) double round_trip(float x) { return (float)(double)(float)(double)x; }
__attribute__((noinline)) float infinite(float x) { return big * 10.0f + x; }

int main(void) {
  float s;
  printf("%g %g %g %g\n", fused(1.5f, 4.0f, 0.25f), fused_sub(3.0, 0.5, 8.0), fused_rsub(2.0f, 3.0f, 1.0f),
         neg_fused(2.0f, -3.0f, 0.5f));
  float r = shared(3.0f, 0.5f, 1.0f, &s);
  printf("%g %g\n", r, s);
  printf("%g %g %g\n", identities(2.5f), round_trip(0.1f), infinite(1.0f));
  printf("%g\n", fused(-2.0f, 0.0f, 0.0f) + zero);
  return 0;
}
