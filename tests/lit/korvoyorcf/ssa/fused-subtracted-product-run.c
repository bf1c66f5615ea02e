// A product subtracted from a value, fused at -O2: c - a*b, -(a*b) + c and
// -a*b + c are +0.0 where a*b equals c, as the multiply-add of the negated
// factor gives; -(a*b - c) is -0.0. The negative multiply-subtract gave
// -0.0 for all four.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: diff %t/ref.out %t/ours
#include <stdio.h>

static int sign(double v) { return v != v ? 9 : v == 0 ? (1 / v < 0 ? -1 : 1) : v < 0 ? -2 : 2; }

__attribute__((noinline)) static double rsub(double a, double b, double c) { return c - a * b; }
__attribute__((noinline)) static double negmsub(double a, double b, double c) { return -(a * b - c); }
__attribute__((noinline)) static double negprod(double a, double b, double c) { return -(a * b) + c; }
__attribute__((noinline)) static double negfactor(double a, double b, double c) { return -a * b + c; }
__attribute__((noinline)) static float rsubf(float a, float b, float c) { return c - a * b; }
__attribute__((noinline)) static float negprodf(float a, float b, float c) { return -(a * b) + c; }

int main(void) {
  static const double as[] = {2.0, 0.0, -3.0}, bs[] = {3.0, 5.0, -0.0}, cs[] = {6.0, 0.0, -0.0, 1.5};
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++)
      for (int k = 0; k < 4; k++) {
        const double a = as[i], b = bs[j], c = cs[k];
        printf("%d %d %d %d %d %d\n", sign(rsub(a, b, c)), sign(negmsub(a, b, c)), sign(negprod(a, b, c)),
               sign(negfactor(a, b, c)), sign(rsubf((float)a, (float)b, (float)c)),
               sign(negprodf((float)a, (float)b, (float)c)));
      }
  return 0;
}
