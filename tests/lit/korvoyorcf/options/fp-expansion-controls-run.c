// Controls that choose how floating operations are expanded, and the
// program's answers under each against the reference:
// -Xdivstages=N: a vector float divide under -Xfastmath is a reciprocal
//   estimate and N refinement steps (3 by default);
// -Xspace=4: sqrt and sqrtf are library calls, not the instruction with a
//   library call for a NaN result;
// -Xmaf=0: no multiply-add is formed, even under -Xfusedmadd=2 -Xfastmath.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t
// RUN: for o in "" -Xdivstages=1 -Xdivstages=5; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xfastmath $o -s %t/d.s %s && \
// RUN:   echo "divstages $o: $(sed -n '/^\.vdiv:/,/\.size/p' %t/d.s | grep -c 'vnmsubfp')"; \
// RUN: done > %t/ctl.out
// RUN: for o in "" -Xspace=4; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 $o -s %t/q.s %s && \
// RUN:   echo "space $o: $(sed -n '/^\.root:/,/\.size/p' %t/q.s | grep -c 'fsqrt') fsqrt, $(sed -n '/^\.root:/,/\.size/p' %t/q.s | grep -c 'bl.*\.sqrt') calls"; \
// RUN: done >> %t/ctl.out
// RUN: for o in "" -Xmaf=0; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O0 -Xfusedmadd=2 -Xfastmath $o -s %t/m.s %s && \
// RUN:   echo "maf $o: $(sed -n '/^\.muladd:/,/\.size/p' %t/m.s | grep -c 'fmadd')"; \
// RUN: done >> %t/ctl.out
// RUN: FileCheck --check-prefix=CTL --input-file=%t/ctl.out %s
// CTL:      divstages : 3
// CTL-NEXT: divstages -Xdivstages=1: 1
// CTL-NEXT: divstages -Xdivstages=5: 5
// CTL-NEXT: space : 1 fsqrt, 1 calls
// CTL-NEXT: space -Xspace=4: 0 fsqrt, 1 calls
// CTL-NEXT: maf : 1
// CTL-NEXT: maf -Xmaf=0: 0
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfastmath -Xdivstages=5 -Xspace=4" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfastmath -Xdivstages=1" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck --check-prefix=ROUGH %s
// RUN: sh -c 'KORVO_E2E_CFLAGS="-Xfusedmadd=2 -Xfastmath -Xmaf=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: %S/../../../e2e/run-ref.sh %s | FileCheck %s
// CHECK: q 2.500000 0.250000 -4.000000 8.000000
// CHECK-NEXT: root 1.414214 3.000000 nan
// CHECK-NEXT: muladd 7.000000
// ROUGH: q 2.5{{[0-9]+}} 0.2{{[0-9]+}} -{{3.9|4.0}}{{[0-9]+}} {{7.9|8.0}}{{[0-9]+}}
// ROUGH-NEXT: root 1.414214 3.000000 nan
#include <math.h>
#include <stdio.h>

typedef float v4sf __attribute__((vector_size(16)));

__attribute__((noinline)) v4sf vdiv(v4sf a, v4sf b) { return a / b; }
__attribute__((noinline)) double root(double x) { return sqrt(x); }
__attribute__((noinline)) double muladd(double a, double b, double c) { return a * b + c; }

int main(void) {
  v4sf a = {5, 1, -12, 64}, b = {2, 4, 3, 8};
  v4sf q = vdiv(a, b);
  printf("q %f %f %f %f\n", q[0], q[1], q[2], q[3]);
  printf("root %f %f %f\n", root(2), root(9), root(-1));
  printf("muladd %f\n", muladd(2, 3, 1));
  return 0;
}
