// Vector values through the binary: 16-byte loads and stores (lvx/stvx,
// through pointers, globals and the frame, with a saved vector register)
// and the element-wise operators with one instruction, at byte, halfword
// and word elements (carries stay inside an element) and single floats.
// Under qemu the exit status is 42 when every element is right.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// No displacement form: the address is in registers, 0 in the base field.
// CHECK-LABEL: .copy:
// CHECK: lvx %v{{[0-9]+}},0,%r{{[0-9]+}}
// CHECK: stvx %v{{[0-9]+}},0,%r{{[0-9]+}}
// CHECK: .size .copy

vector signed int g = {1, 2, 3, 4};
vector signed int h;
__attribute__((noinline)) void copy(vector signed int *p) { *p = g; }

vector signed int a = {1, 2, 0x7fffffff, 4}, b = {10, 20, 1, 40}, r;
vector signed short sa = {1, 0x7fff, -1, 4, 5, 6, 7, 8}, sb = {1, 1, 1, 1, 1, 1, 1, -9}, sr;
vector unsigned char ca = {250, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255}, cb = {10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, cr;
vector float fa = {1.5f, 2.0f, 3.0f, 4.0f}, fr;
int main(void) {
  vector signed int x;
  copy(&x);
  h = x;
  int *hv = (int *)&h;
  if (hv[0] != 1 || hv[3] != 4) return 12;
  int *e = (int *)&r;
  short *s = (short *)&sr;
  unsigned char *c = (unsigned char *)&cr;
  float *f = (float *)&fr;
  r = a + b;
  if (e[0] != 11 || e[2] != (int)0x80000000u || e[3] != 44) return 1;
  r = b - a;
  if (e[1] != 18 || e[3] != 36) return 2;
  sr = sa + sb;
  if (s[0] != 2 || s[1] != -32768 || s[2] != 0 || s[7] != -1) return 3;
  sr = sa - sb;
  if (s[0] != 0 || s[2] != -2 || s[7] != 17) return 4;
  cr = ca + cb;
  if (c[0] != 4 || c[1] != 2 || c[15] != 0) return 5;
  cr = ca - cb;
  if (c[0] != 240 || c[15] != 254) return 6;
  r = a & b;
  if (e[0] != 0 || e[1] != 0 || e[2] != 1) return 7;
  r = a | b;
  if (e[0] != 11 || e[3] != 44) return 8;
  r = a ^ b;
  if (e[1] != 22) return 9;
  fr = fa + fa;
  if (f[0] != 3.0f || f[3] != 8.0f) return 10;
  fr = fa - fa;
  if (f[1] != 0.0f) return 11;
  return 42;
}
