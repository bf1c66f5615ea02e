// Block reordering (debug flag -tc5) with -Xreorderstatic predicts the
// branches whose edge weights are lopsided by -Xbranchthreshold percent and
// moves the unlikely side (here the call to g and the loop exit) out of line
// after the routine's return; with -Xbranchthreshold=0 (its default) or
// without -Xreorderstatic nothing is predicted and the blocks stay in place.
// The moved program gives the same answers.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tc5 -s %t/plain.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tc5 -Xreorderstatic -s %t/nothreshold.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tc5 -Xreorderstatic -Xbranchthreshold=0 -s %t/zero.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tc5 -Xreorderstatic -Xbranchthreshold -s %t/moved.s %s
// RUN: cmp %t/plain.s %t/nothreshold.s
// RUN: cmp %t/plain.s %t/zero.s
// RUN: not cmp -s %t/plain.s %t/moved.s
// RUN: sed -n '/^\.f:/,/^\.main:/p' %t/plain.s | FileCheck --check-prefix=INLINE %s
// RUN: sed -n '/^\.f:/,/^\.main:/p' %t/moved.s | FileCheck --check-prefix=MOVED %s
// INLINE:     bl .g
// INLINE:     bclr 20,0
// MOVED:      bclr 20,0
// MOVED-NOT:  .size
// MOVED:      bl .g
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tc5 -Xreorderstatic -Xbranchthreshold=60 -tt25,1 -s %t/trace.s %s > %t/trace.out 2>&1
// RUN: grep -a 'out-of-line' %t/trace.out | FileCheck --check-prefix=TRACE %s
// TRACE: Move BB:{{[0-9]+}} out-of-line
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -tc5 -Xreorderstatic -Xbranchthreshold" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck --check-prefix=OUT %s
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -tc5 -Xreorderstatic -Xbranchthreshold=100" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck --check-prefix=OUT %s
// RUN: %S/../../../e2e/run-ref.sh %s | FileCheck --check-prefix=OUT %s
// OUT: s=44 calls=2 last=5
#include <stdio.h>

static int calls, last;

__attribute__((noinline)) void g(int i) {
  calls++;
  last = i;
}

__attribute__((noinline)) int f(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    if (p[i] < 0) {
      g(i);
      s -= 3;
    } else
      s += p[i];
  }
  return s;
}

int main(void) {
  int a[] = {1, 2, -1, 7, 9, -4, 11, 20};
  printf("s=%d calls=%d last=%d\n", f(a, 8), calls, last);
  return 0;
}
