// Floating-point folding in the SSA rounds. Without -Xfastmath only the
// exact rules apply (a round trip through double is the value itself;
// negated fused forms); with it constants fold, identities become copies,
// a division by a constant becomes a multiply and a multiply whose only
// user is an add or subtract fuses into it. The values are chosen so that
// every result is exact either way. With -Xfastmath, loop-invariant
// operands gather into one computation before the loop (a division by an
// invariant becomes a multiply by its reciprocal there); the operations
// left without users go: the output matches the reference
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
// EXACT-NOT: [294:
// EXACT-NOT: [295:
// FAST-DAG: fused/{{.*}}[249:fp multiply add generated
// FAST-DAG: fused_sub/{{.*}}[250:fp multiply sub generated
// FAST-DAG: fused_rsub/{{.*}}[251:fp neg multiply sub generated
// FAST-DAG: neg_fused/{{.*}}[352:fp neg multiply add generated
// FAST-DAG: invariant_adds/{{.*}}[295:invariant_adds_reassociated
// FAST-DAG: invariant_divide/{{.*}}[294:divide by invariant replaced with multiply
// FAST-DAG: invariant_multiplies/{{.*}}[298:invariant_multiplies_reassociated
// FAST-DAG: negated_factor/{{.*}}[288:fp neg multiply to multiply neg
// FAST-DAG: dot4/{{.*}}[405:fp_fuse_add_madd_mul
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

__attribute__((noinline)) float negated_factor(float x, float y, float z) {
  float n = -x;
  return n * y - z;
}
// The bias, known before the products, takes the place of the one
// multiply left unfused.
__attribute__((noinline)) double dot4(const double *a, const double *b, int integral_bias) {
  double bias = integral_bias;
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3] + bias;
}
__attribute__((noinline)) void invariant_adds(float *y, const float *x, int di, int ki, int n) {
  float d = (float)di, k = (float)ki;
  for (int i = 0; i < n; i++) y[i] = (x[i] + d) + k;
}
__attribute__((noinline)) void invariant_divide(double *y, const double *x, int di, int n) {
  double d = di;
  for (int i = 0; i < n; i++) y[i] = x[i] / d;
}
__attribute__((noinline)) void invariant_multiplies(float *y, const float *x, int ai, int bi, int n) {
  float a = ai, b = bi;
  for (int i = 0; i < n; i++) y[i] = (x[i] * a) * b - (x[i] - a) - b;
}

int main(void) {
  float s;
  printf("%g %g %g %g\n", fused(1.5f, 4.0f, 0.25f), fused_sub(3.0, 0.5, 8.0), fused_rsub(2.0f, 3.0f, 1.0f),
         neg_fused(2.0f, -3.0f, 0.5f));
  float r = shared(3.0f, 0.5f, 1.0f, &s);
  printf("%g %g\n", r, s);
  printf("%g %g %g\n", identities(2.5f), round_trip(0.1f), infinite(1.0f));
  printf("%g\n", fused(-2.0f, 0.0f, 0.0f) + zero);
  float xs[8], ys[8];
  double dxs[8], dys[8];
  for (int i = 0; i < 8; i++) xs[i] = (float)i * 0.5f, dxs[i] = i * 2.0;
  invariant_adds(ys, xs, 3, 2, 8);
  invariant_divide(dys, dxs, 4, 8);
  printf("%g %g %g %g\n", ys[1], ys[7], dys[1], dys[7]);
  printf("%g %g\n", negated_factor(1.5f, 2.0f, 0.25f), dot4(dxs, dxs + 4, 1));
  invariant_multiplies(ys, xs, 2, 4, 8);
  printf("%g %g\n", ys[1], ys[7]);
  return 0;
}
