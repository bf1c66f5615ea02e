// After global allocation spilled some values, the blocks of the routine
// are optimised locally once more: a sum the block already holds is not
// computed again after the first call.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xreg=2 -Xmopt=1 -s %t/prog.o %s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t/prog2.o %s
// RUN: %fixrelocs %t/prog2.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog2 %t/crt0.o %t/prog2.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog2; test $? -eq 42'
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O3 -s %t/prog3.o %s
// RUN: %fixrelocs %t/prog3.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog3 %t/crt0.o %t/prog3.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog3; test $? -eq 42'

unsigned sink(unsigned i) { return i * 2654435761u; }
unsigned twice(unsigned a, unsigned b) { return a * 2 + b; }

// CHECK-LABEL: .pressure:
// CHECK: bl .twice
// CHECK-NOT: addi
// CHECK: bl .twice
unsigned pressure(const unsigned *p, int n, int x, int y) {
  // Twenty-two values live across the call in the loop: more than the
  // preserved registers, so some live in memory.
  unsigned a0 = p[1], a1 = p[2], a2 = p[3], a3 = p[4], a4 = p[5], a5 = p[6], a6 = p[7], a7 = p[8];
  unsigned a8 = p[9], a9 = p[10], b0 = p[11], b1 = p[12], b2 = p[13], b3 = p[14], b4 = p[15], b5 = p[16];
  unsigned b6 = p[17], b7 = p[18], b8 = p[19], b9 = p[20], c0 = p[21], c1 = p[22];
  unsigned s = twice((unsigned)(x + 3), (unsigned)(y + 3)) + twice((unsigned)(x + 3), (unsigned)(y + 3));
  for (int i = 0; i < n; i++) {
    s += sink(i) + a0 + a1 + a2 + a3 + a4 + a5 + a6 + a7 + a8 + a9 + b0 + b1 + b2 + b3 + b4 + b5 + b6 + b7 + b8 + b9 + c0 + c1;
    a0 += s; a1 ^= a0; a2 += a1; a3 ^= a2; a4 += a3; a5 ^= a4; a6 += a5; a7 ^= a6; a8 += a7; a9 ^= a8;
    b0 += a9; b1 ^= b0; b2 += b1; b3 ^= b2; b4 += b3; b5 ^= b4; b6 += b5; b7 ^= b6; b8 += b7; b9 ^= b8; c0 += b9; c1 ^= c0;
  }
  return s;
}

int main(void) {
  unsigned p[24];
  for (int i = 0; i < 24; i++) p[i] = (unsigned)i * 7 + 1;
  return pressure(p, 9, 10, 20) == 1150747267u ? 42 : 1;
}
