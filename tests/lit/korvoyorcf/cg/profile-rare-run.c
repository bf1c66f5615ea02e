// A routine the profile gives a few entries of the unit's (below
// -Xwarmpoint millionths) is cold: its register saves go through the
// out-of-line routines, and the program gives the reference's answers.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O0 -s %t/cold.s %s
// RUN: sed -n '/^\.f:/,/size/p' %t/cold.s | FileCheck --check-prefix=COLD %s
// COLD: bl ._savegpr0_
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O0 -Xwarmpoint=100 -s %t/warm.s %s
// RUN: sed -n '/^\.f:/,/size/p' %t/warm.s | FileCheck --check-prefix=WARM %s
// WARM-NOT: _savegpr
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: %S/../../../e2e/run-ref.sh %s | FileCheck %s
// CHECK: f=94 f=112
#include <stdio.h>

#pragma pgo "f" ; 5
#pragma pgo "main" ; 9995

__attribute__((noinline)) int g(int x) { return x * 3 + 1; }

__attribute__((noinline)) int f(int x) {
  int a = g(x), b = g(a);
  return a + b + g(b) - x;
}

int main(void) {
  printf("f=%d f=%d\n", f(2), f(2) + 18);
  return 0;
}
