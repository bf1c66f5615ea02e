// -Xvectorize: four 4-byte stores to consecutive words become one quad
// store of the four values gathered into one vector, and element loads of
// adjacent words one quad load (neither known 16-byte aligned here: the
// load joins two quadwords by the lvsl control, the store writes its words
// rotated by the lvsr control). Three stores, or four with a possibly
// aliased store among them, stay. Every result is diffed with the
// reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-Xvectorize" "-Xvectorize -Xautovecreg=3" "-Xvectorize -Xusevectors -Xuseintcmp"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='-O2 $f' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xvectorize -I%S/../../../e2e/include -s %t/v.s %s
// RUN: FileCheck %s < %t/v.s
// CHECK-LABEL: .add4:
// CHECK-NOT: {{stw|lwa|lwz}}
// CHECK: lvsl
// CHECK: lvsr [[C:%v[0-9]+]],0,[[P:%r[0-9]+]]
// CHECK-NEXT: vperm [[R:%v[0-9]+]],[[V:%v[0-9]+]],[[V]],[[C]]
// CHECK-NEXT: stvewx [[R]],0,[[P]]
// CHECK-COUNT-3: stvewx [[R]],{{%r[0-9]+}},[[P]]
// CHECK-NOT: {{stw|lwa|lwz}}
// CHECK-LABEL: .three:
// CHECK-NOT: stvewx
// CHECK-LABEL: .aliased:
// CHECK-NOT: stvewx
// CHECK-LABEL: .fadd4:
// CHECK-NOT: {{stfs|lfs}}
// CHECK: stvewx
#include <stdio.h>
int src[24] = {1, -2, 3, -4, 5, -6, 7, -8, 9, -10, 11, -12, 13, -14, 15, -16, 17, -18, 19, -20, 21, -22, 23, -24};
int dst[24] __attribute__((aligned(16)));
int other[4];
float fsrc[12] = {0.5f, 1.5f, -2.25f, 3.0f, 1e10f, -0.0f, 7.75f, 8.0f, 1.0f, 2.0f, 3.0f, 4.0f};
float fdst[12];
__attribute__((noinline)) void add4(int i, int j) {
  int *d = dst + i;
  const int *s = src + j;
  int a0 = s[0], a1 = s[1], a2 = s[2], a3 = s[3], b0 = s[4], b1 = s[5], b2 = s[6], b3 = s[7];
  d[0] = a0 + b0;
  d[1] = a1 - b1;
  d[2] = a2 ^ b2;
  d[3] = a3 | b3;
}
__attribute__((noinline)) void fixed4(void) {
  int a0 = src[8], a1 = src[9], a2 = src[10], a3 = src[11];
  int b0 = src[12], b1 = src[13], b2 = src[14], b3 = src[15];
  dst[0] = a0 + b0;
  dst[1] = a1 + b1;
  dst[2] = a2 + b2;
  dst[3] = a3 + b3;
}
__attribute__((noinline)) void three(int i) {
  dst[i] = src[i] + src[i + 1];
  dst[i + 1] = src[i + 1] + src[i + 2];
  dst[i + 2] = src[i + 2] + src[i + 3];
}
__attribute__((noinline)) void aliased(int *q, int i) {
  int a0 = src[0], a1 = src[1], a2 = src[2], a3 = src[3], a4 = src[4];
  dst[i] = a0 + a1;
  dst[i + 1] = a1 + a2;
  *q = 99;
  dst[i + 2] = a2 + a3;
  dst[i + 3] = a3 + a4;
}
__attribute__((noinline)) void fadd4(int i) {
  float a0 = fsrc[i], a1 = fsrc[i + 1], a2 = fsrc[i + 2], a3 = fsrc[i + 3];
  float b0 = fsrc[i + 4], b1 = fsrc[i + 5], b2 = fsrc[i + 6], b3 = fsrc[i + 7];
  fdst[i] = a0 + b0;
  fdst[i + 1] = a1 * b1;
  fdst[i + 2] = a2 - b2;
  fdst[i + 3] = a3 + b3;
}
static void show(void) {
  for (int k = 0; k < 24; ++k) printf("%d ", dst[k]);
  for (int k = 0; k < 12; ++k) printf("%g ", fdst[k]);
  printf("\n");
}
int main(void) {
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 12; j += 3) {
      add4(i, j);
      show();
    }
  fixed4();
  show();
  for (int i = 0; i < 5; ++i) {
    three(i);
    aliased(&dst[i + 2], i);
    aliased(other, i + 1);
    show();
  }
  for (int i = 0; i < 5; ++i) {
    fadd4(i);
    show();
  }
  return 0;
}
