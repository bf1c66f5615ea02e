// Under "#pragma STDC FP_CONTRACT OFF" a product is rounded before it is
// added: (1 + 2^-30)(1 - 2^-30) rounds to 1, so a * b - 1 is 0, where a
// fused multiply-subtract gives -2^-60.  The reference compiler at -O0
// does not fuse.
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o2
// RUN: diff %t/ref %t/o2
// RUN: KORVO_E2E_CFLAGS="-O3 -Xfusedmadd=2 -Xfastmath" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/o3
// RUN: diff %t/ref %t/o3
#include <stdio.h>
#pragma STDC FP_CONTRACT OFF

static volatile double va = 1.0 + 0x1p-30, vb = 1.0 - 0x1p-30, vc = 1.0;
static volatile float fa = 1.0f + 0x1p-13f, fb = 1.0f - 0x1p-13f, fc = 1.0f;

static double __attribute__((noinline)) msub(double a, double b, double c) { return a * b - c; }
static double __attribute__((noinline)) nmsub(double a, double b, double c) { return c - a * b; }
static float __attribute__((noinline)) maddf(float a, float b, float c) { return a * b + -c; }

int main(void) {
  double s = 0;
  int i;
  // A product in a loop, summed: each step rounds twice.
  for (i = 0; i < 4; i++) s += va * vb - vc;
  printf("%a %a %a %a\n", msub(va, vb, vc), nmsub(va, vb, vc), (double)maddf(fa, fb, fc), s);
  return 0;
}
