// A realigned frame that saves vector registers: the saves go below the
// caller's sp, and the restores count from it (r11), not from the rounded
// frame pointer.  The reference compiler here has no vector types, so the
// expected values are written out: k = n + 4, r[3] = 40 + 4 + 4, aligned.
// REQUIRES: qemu-ppc64
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' | FileCheck %s
// ASM-LABEL: .f:
// ASM: rldicr %r31,%r31,0,57
// ASM: ld %r11,0(%sp)
// ASM: lvx %v31,%r11,%r0
// ASM: or %sp,%r11,%r11
// CHECK: 57 58
// CHECK-NEXT: 11 22 33 44
#include <stdio.h>
vector signed int a = {1, 2, 3, 4}, b = {10, 20, 30, 40}, r;
int g(int *p) { return p[0] + p[3]; }
int f(int n) {
  int big[4] __attribute__((aligned(64))) = {n, 2, 3, 4};
  vector signed int keep = a + b;
  r = a + b;
  int k = g(big);
  r = r + a;
  int *e = (int *)&r;
  int s = k + e[3] + (int)((unsigned)big & 63);
  r = keep;
  return s;
}
int main(void) {
  int x = f(5), y = f(6);
  int *e = (int *)&r;
  printf("%d %d\n", x, y);
  printf("%d %d %d %d\n", e[0], e[1], e[2], e[3]);
  return 0;
}
