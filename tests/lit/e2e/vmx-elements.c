// vec_abs and vec_abss on bytes, halfwords, words (the most negative
// element: modulo abs keeps it, saturating abs gives the largest) and
// floats (-0 and -inf lose their sign); vec_extract at run-time indexes,
// also past the last element (taken modulo the element count), signed
// elements widened with their sign; vec_insert at run-time indexes leaving
// the other elements alone; vec_splats of each scalar type; vec_splat.
// Under qemu against the reference build with the vector unit.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc, powerpc64-linux-gnu-as
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t/ours
// RUN: powerpc-linux-gnu-gcc -maltivec -mabi=altivec -DREF -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc -cpu 7450 %t/ref > %t/ref.out
// RUN: diff %t/ref.out %t/ours
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -I%S/../../e2e/include -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: sed -e 's/\.TOC\.@tocbase32/0/' %t/prog.s > %t/gnu.s
// RUN: powerpc64-linux-gnu-as -a64 -many -o %t/gnu.o %t/gnu.s
// CHECK: # MAC_VEC_ABS_B
// CHECK-NEXT: vspltisb %v0,0
// CHECK-NEXT: vsububm %v0,%v0,[[X:%v[0-9]+]]
// CHECK-NEXT: vmaxsb %v{{[0-9]+}},[[X]],%v0
// CHECK: # MAC_VEC_ABSS_B
// CHECK: vsubsbs %v0,%v0,
// An element at a run-time index is rotated to the front.
// CHECK: lvsl %v{{[0-9]+}},0,%r{{[0-9]+}}
#ifdef REF
#include <altivec.h>
#endif
#include <stdio.h>

void show_sc(const char *what, vector signed char v) {
  signed char *p = (signed char *)&v;
  int i;
  printf("%s", what);
  for (i = 0; i < 16; i++) printf(" %d", p[i]);
  printf("\n");
}
void show_ss(const char *what, vector signed short v) {
  short *p = (short *)&v;
  int i;
  printf("%s", what);
  for (i = 0; i < 8; i++) printf(" %d", p[i]);
  printf("\n");
}
void show_us(const char *what, vector unsigned short v) {
  unsigned short *p = (unsigned short *)&v;
  int i;
  printf("%s", what);
  for (i = 0; i < 8; i++) printf(" %u", p[i]);
  printf("\n");
}
void show_si(const char *what, vector signed int v) {
  int *p = (int *)&v;
  printf("%s %d %d %d %d\n", what, p[0], p[1], p[2], p[3]);
}
void show_f(const char *what, vector float v) {
  float *p = (float *)&v;
  unsigned *u = (unsigned *)&v;
  printf("%s %g %g %g %g %08x %08x\n", what, p[0], p[1], p[2], p[3], u[0], u[3]);
}

int main(void) {
  vector signed char sc = {-128, -127, -1, 0, 1, 127, -5, 5, 10, -10, 100, -100, 2, -2, 3, -3};
  vector signed short ss = {-32768, -32767, -1, 0, 1, 32767, -300, 300};
  vector signed int si = {-2147483647 - 1, -1, 0, 2147483647};
  volatile float zero = 0.0f;
  vector float f = {-0.0f, -1.5f, 2.5f, -1.0f / zero};
  vector unsigned char uc = {255, 254, 128, 127, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  vector unsigned short us = {65535, 32768, 1, 2, 3, 4, 5, 6};
  vector unsigned int ui = {0xffffffffu, 0x80000000u, 1, 2};
  int i;
  long long sum = 0;
  show_sc("abs sc", vec_abs(sc));
  show_sc("abss sc", vec_abss(sc));
  show_ss("abs ss", vec_abs(ss));
  show_ss("abss ss", vec_abss(ss));
  show_si("abs si", vec_abs(si));
  show_si("abss si", vec_abss(si));
  show_f("abs f", vec_abs(f));
  /* Elements read at run-time indexes, also past the last (taken modulo
     the element count); signed elements widen with their sign. */
  for (i = 0; i < 18; i++) printf("%d %d ", vec_extract(sc, i), vec_extract(uc, i));
  printf("\n");
  for (i = 0; i < 9; i++) printf("%d %d ", vec_extract(ss, i), vec_extract(us, i));
  printf("\n");
  for (i = 0; i < 5; i++) {
    printf("%d %u %g ", vec_extract(si, i), vec_extract(ui, i), vec_extract(f, i));
    sum += vec_extract(si, i);
  }
  printf("%lld\n", sum);
  printf("%d %d %d\n", vec_extract(sc, 3), vec_extract(ss, 7), vec_extract(si, 2));
  /* One element replaced at a run-time index; the others stay. */
  for (i = 0; i < 17; i += 5) show_sc("insert sc", vec_insert((signed char)-7, sc, i));
  for (i = 0; i < 9; i += 3) show_ss("insert ss", vec_insert((short)-12345, ss, i));
  for (i = 0; i < 5; i++) show_si("insert si", vec_insert(i - 100, si, i));
  for (i = 0; i < 4; i++) show_f("insert f", vec_insert(0.25f * i, f, i));
  show_us("insert us", vec_insert((unsigned short)40000, us, 1));
  /* A scalar spread over every element. */
  i = -3;
  show_sc("splats sc", vec_splats((signed char)i));
  show_ss("splats ss", vec_splats((short)(i * 1000)));
  show_si("splats si", vec_splats(i * 100000));
  show_f("splats f", vec_splats(1.75f));
  show_us("splats us", vec_splats((unsigned short)65000));
  show_si("splat si", vec_splat(si, 3));
  return 0;
}
