// Scalar work moved into vector registers under -Xautovecreg and
// -Xusevectors: branches on float (under fast math) and, at 3, integer compares become
// record-form vector compares with a branch on CR6, stores of computed
// values element stores (word, halfword, byte), loads element loads (a
// packed member a quadword pair joined by lvsl/vperm), float values
// leaving through a conversion or the return value are computed in vector
// registers. Every result is diffed with the reference build; NaN and
// signed zeros take the compares both ways.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-gcc -maltivec -mabi=altivec -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc -cpu 7450 %t/ref > %t/ref.out
// RUN: for f in "-Xautovecreg=1" "-Xautovecreg=3" "-Xusevectors" "-Xusevectors -Xautovecreg=2" "-Xautovecreg=3 -Xfastmath"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='-O2 $f' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
// The vector forms are there: compares recording into CR6 with branches
// on its bit 24, element loads and stores, the packed member's quadwords.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xautovecreg=3 -I%S/../../../e2e/include -s %t/v.s %s
// RUN: FileCheck %s < %t/v.s
// A float compare goes there only under fast math: the vector unit takes
// a subnormal operand for zero.
// CHECK-LABEL: .fcmp:
// CHECK-NOT: {{vcmp[a-z]+fp}}
// CHECK-LABEL: .icmp:
// CHECK-DAG: vcmpgtsw.
// CHECK-DAG: vcmpgtuw.
// CHECK-DAG: vcmpequw.
// CHECK-LABEL: .stores:
// CHECK-DAG: lvewx
// CHECK-DAG: lvehx
// CHECK-DAG: lvebx
// CHECK-DAG: stvewx
// CHECK-DAG: stvehx
// CHECK-DAG: stvebx
// CHECK-LABEL: .packed:
// CHECK: lvsl [[C:%v[0-9]+]],0,[[R:%r[0-9]+]]
// CHECK-DAG: lvx [[L:%v[0-9]+]],0,[[R]]
// CHECK-DAG: lvx [[H:%v[0-9]+]],{{%r[0-9]+}},[[R]]
// CHECK: vperm {{%v[0-9]+}},[[L]],[[H]],[[C]]
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xautovecreg=3 -Xfastmath -I%S/../../../e2e/include -s %t/f.s %s
// RUN: FileCheck --check-prefix=FAST %s < %t/f.s
// FAST-LABEL: .fcmp:
// FAST: vcmpgtfp. [[A:%v[0-9]+]],[[X:%v[0-9]+]],[[Y:%v[0-9]+]]
// FAST-NEXT: # bc 4,24
// FAST: vcmpgtfp. {{%v[0-9]+}},[[Y2:%v[0-9]+]],[[X2:%v[0-9]+]]
// Without the controls nothing moves to the vector unit.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -s %t/s.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/s.s
// OFF-NOT: {{vcmp|lvewx|stvewx|lvsl}}
#include <stdio.h>
float fa[8] = {1.5f, -2.0f, 0.0f, -0.0f, 3.25f, 100.0f, -7.5f, 2.0f};
int ia[8] = {3, -4, 7, 0, -100000, 65535, 12, -1};
short sa[8] = {-3, 4, -32768, 32767, 0, 1, -1, 100};
unsigned short usa[8] = {3, 4, 65535, 32768, 0, 1, 9, 100};
signed char ca[8] = {-3, 4, -128, 127, 0, 1, -1, 100};
unsigned char uca[8] = {3, 4, 255, 128, 0, 1, 9, 100};
int out[8];
short sout[8];
signed char cout[8];
float fout[8];

__attribute__((noinline)) int fcmp(float x, float y) {
  int r = 0;
  if (x > y) r |= 1;
  if (x < y) r |= 2;
  if (x >= y) r |= 4;
  if (x <= y) r |= 8;
  if (x == y) r |= 16;
  if (x != y) r |= 32;
  return r;
}
int gi[8] = {0, 1, -1, 2147483647, -2147483647 - 1, 5, -5, 100};
__attribute__((noinline)) int icmp(int i, int j) {
  int x = gi[i], y = gi[j];
  unsigned u = gi[i], v = gi[j];
  int r = 0;
  if (x > y) r |= 1;
  if (x < y) r |= 2;
  if (x >= y) r |= 4;
  if (x <= y) r |= 8;
  if (x == y) r |= 16;
  if (x != y) r |= 32;
  if (u > v) r |= 64;
  if (u < v) r |= 128;
  if (u >= v) r |= 256;
  if (u <= v) r |= 512;
  return r;
}
__attribute__((noinline)) void stores(int i, int j) {
  out[i] = ia[i] + ia[j];
  out[j] = (ia[i] - ia[j]) ^ (ia[i] & ~ia[j]);
  sout[i] = sa[i] + usa[j];
  cout[i] = ca[i] - uca[j];
  out[(i + 1) & 7] = -ia[j] | (ia[i] >> (j & 7));
  out[(i + 2) & 7] = (unsigned)ia[i] >> (j & 15);
  out[(i + 3) & 7] = ia[i] << (j & 7);
  out[(i + 4) & 7] = ia[i] * ia[j];
  out[(i + 5) & 7] = (int)fa[i] + (int)(fa[j] * fa[i]);
  fout[i] = fa[i] + fa[j] * fa[i] - (float)ia[j];
  fout[j] = -fa[j] - (float)(unsigned)usa[i];
  out[(i + 6) & 7] = ~ia[j] + sa[j] + ca[i] + uca[i];
  out[(i + 7) & 7] = ia[i] > ia[j] ? ia[i] : ia[j];
}
struct __attribute__((packed)) P { char c; int x; short h; } pk[4] = {{1, 0x12345678, 7}, {2, -5, 8}, {3, 99, 9}, {4, -70000, 10}};
__attribute__((noinline)) int packed(int i, int j) {
  if (pk[i].x > pk[j].x) return pk[i].x - pk[j].x;
  return pk[j].x * 2 + pk[i].h;
}
__attribute__((noinline)) double uses(float x, float y) { return (double)(x * y + x); }
__attribute__((noinline)) int ret(int x, int y) { return x * 3 - y; }
__attribute__((noinline)) int loopy(int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    if (fa[i & 7] > fa[(i + 1) & 7]) s += ia[i & 7];
    else s -= sa[i & 7];
  }
  return s;
}

int main(void) {
  float fs[] = {1.0f, -1.0f, 0.0f, -0.0f, 2.5f, 1e30f, -1e30f, 0.0f / 0.0f};
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) printf("%d ", fcmp(fs[i], fs[j]));
  printf("\n");
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) printf("%d ", icmp(i, j));
  printf("\n");
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) {
      stores(i, j);
      for (int k = 0; k < 8; ++k) printf("%d %d %d %g ", out[k], sout[k], cout[k], fout[k]);
      printf("\n");
    }
  printf("%g %g %d %d %d\n", uses(1.5f, 2.0f), uses(-3.0f, 0.25f), ret(5, 7), loopy(20), loopy(7));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) printf("%d ", packed(i, j));
  printf("\n");
  return 0;
}
