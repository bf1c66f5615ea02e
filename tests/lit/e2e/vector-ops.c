// Vector operators past add/subtract: shifts and rotates at every element
// size, complement, float multiply and negation, vector constants, element
// reads at every size, and vectors passed and returned in v2..v13. Values
// are hand-computed (the shift counts are taken modulo the element width,
// as the instructions do).
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: python3 %S/../../e2e/fixrelocs.py %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// Vector copies between registers are vor, never the integer or.
// CHECK-LABEL: .pass:
// CHECK: vor %v2,%v{{[0-9]+}},%v{{[0-9]+}}
// CHECK: vor %v3,%v{{[0-9]+}},%v{{[0-9]+}}
// CHECK: .size .pass

vector signed int wa = {1, -8, 0x40000000, 7}, wb = {1, 2, 31, 33}, wr;
vector unsigned int ua = {0x80000000u, 0xf0u, 1, 0xffffffffu}, ur;
vector signed short ha = {1, -2, 0x4000, -32768, 5, 6, 7, 8}, hb = {1, 1, 1, 15, 16, 17, 0, 3}, hr;
vector unsigned short uha = {0x8000, 0xff, 1, 2, 3, 4, 5, 0xffff}, uhr;
vector signed char ca = {1, -2, 64, -128, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -1},
                   cb = {1, 1, 1, 7, 8, 9, 0, 3, 1, 1, 1, 1, 1, 1, 1, 1}, cr;
vector unsigned char uca = {0x80, 0xff, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, ucr;
vector float fa = {1.5f, -2.0f, 0.0f, 3.0f}, fb = {2.0f, 4.0f, -1.0f, 0.5f}, fr;

__attribute__((noinline)) vector signed int sum3(vector signed int a, vector signed int b, vector signed int c) {
  return a + b - c;
}
__attribute__((noinline)) vector signed int pass(vector signed int a, vector signed int b) { return sum3(b, a, a); }

int main(void) {
  int *w = (int *)&wr;
  unsigned *u = (unsigned *)&ur;
  short *h = (short *)&hr;
  unsigned short *uh = (unsigned short *)&uhr;
  signed char *c = (signed char *)&cr;
  unsigned char *uc = (unsigned char *)&ucr;
  float *f = (float *)&fr;

  wr = wa << wb;
  if (w[0] != 2 || w[1] != -32 || w[2] != 0 || w[3] != 14) return 1;
  wr = wa >> wb;
  if (w[0] != 0 || w[1] != -2 || w[2] != 0 || w[3] != 3) return 2;
  ur = ua >> (vector unsigned int)wb;
  if (u[0] != 0x40000000u || u[1] != 0x3cu || u[2] != 0 || u[3] != 0x7fffffffu) return 3;
  hr = ha << hb;
  if (h[0] != 2 || h[1] != -4 || h[2] != -32768 || h[3] != 0 || h[4] != 5 || h[5] != 12 || h[7] != 64) return 4;
  hr = ha >> hb;
  if (h[0] != 0 || h[1] != -1 || h[2] != 0x2000 || h[3] != -1 || h[4] != 5 || h[5] != 3 || h[7] != 1) return 5;
  uhr = uha >> (vector unsigned short)hb;
  if (uh[0] != 0x4000 || uh[1] != 0x7f || uh[3] != 0 || uh[7] != 0x1fff) return 6;
  cr = ca << cb;
  if (c[0] != 2 || c[1] != -4 || c[2] != -128 || c[3] != 0 || c[4] != 5 || c[5] != 12 || c[7] != 64) return 7;
  cr = ca >> cb;
  if (c[0] != 0 || c[1] != -1 || c[2] != 32 || c[3] != -1 || c[4] != 5 || c[5] != 3 || c[15] != -1) return 8;
  ucr = uca >> (vector unsigned char)cb;
  if (uc[0] != 0x40 || uc[1] != 0x7f || uc[3] != 0 || uc[7] != 0) return 9;
  cr = ca << 2;
  if (c[0] != 4 || c[1] != -8 || c[2] != 0 || c[15] != -4) return 10;
  wr = ~wa;
  if (w[0] != -2 || w[1] != 7 || w[3] != -8) return 11;
  wr = wa + (vector signed int){10, 20, 30, 40};
  if (w[0] != 11 || w[1] != 12 || w[3] != 47) return 12;
  fr = fa * fb;
  if (f[0] != 3.0f || f[1] != -8.0f || f[3] != 1.5f) return 13;
  // 0 * -1 is -0: the multiply keeps the product's sign.
  if (((unsigned *)&fr)[2] != 0x80000000u) return 14;
  fr = -fa;
  if (f[0] != -1.5f || f[1] != 2.0f || f[3] != -3.0f) return 15;
  if (wa[2] != 0x40000000 || wa[1] != -8) return 16;
  if (ha[3] != -32768 || ha[1] != -2 || uha[7] != 0xffff) return 17;
  if (ca[3] != -128 || ca[15] != -1 || uca[1] != 0xff) return 18;
  if (fa[0] != 1.5f || fa[3] != 3.0f) return 19;
  wr = pass(wa, wb);
  if (w[0] != 1 || w[1] != 2 || w[2] != 31 || w[3] != 33) return 20;
  return 42;
}
