// Plain int bit fields are unsigned on this target (signed ones say so):
// the same values as the reference data model.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

struct b { int plain : 4; signed int sgn : 4; char c : 3; short h : 5; int one : 1; };

int main(void) {
  struct b x;
  x.plain = -1;
  x.sgn = -1;
  x.c = -1;
  x.h = -1;
  x.one = 1;
  if (x.plain != 15) return 1;
  if (x.sgn != -1) return 2;
  if (x.c != 7) return 3;
  if (x.h != 31) return 4;
  if (x.one != 1) return 5;
  if (x.plain - 16 >= 0) return 6;  // promoted to int, not unsigned
  return 42;
}
