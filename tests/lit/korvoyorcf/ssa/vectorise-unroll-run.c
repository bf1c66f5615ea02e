// With -Xvectorize the unrolling budget counts a store whose value can be
// vectorised once (other instructions four times): at -Xunrollssa=16 the
// add loop's body (two loads, an add, a store) fits four times, and the
// four stores and loads of each trip merge into quad ones (the store's
// alignment is not known here: four element stores of one register). (The value
// was looked for on the store itself, which has none: no store counted
// and the body fitted only twice.) Run against the reference.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xvectorize -Xunrollssa=16 -I%S/../../../e2e/include -s %t/v.s %s
// RUN: FileCheck %s < %t/v.s
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='-O2 -Xvectorize -Xunrollssa=16 -Xfusedmadd=0' %S/../../../e2e/run-c.sh %s > %t/ours
// RUN: diff %t/ref.out %t/ours
#include <stdio.h>

int a[1024] __attribute__((aligned(16))), b[1024] __attribute__((aligned(16))), c[1024] __attribute__((aligned(16)));

__attribute__((noinline)) void add(void) {
  for (int i = 0; i < 1024; i++) a[i] = b[i] + c[i];
}
// CHECK-LABEL: .add:
// CHECK: lvx
// CHECK: {{stvx|stvewx}}
// CHECK: .size .add

int main(void) {
  for (int i = 0; i < 1024; i++) {
    b[i] = i * 7 - 3000;
    c[i] = 1000000 - i * i;
  }
  add();
  long s = 0;
  for (int i = 0; i < 1024; i++) s = s * 3 + a[i];
  printf("%ld %d %d %d\n", s, a[0], a[513], a[1023]);
  return 0;
}
