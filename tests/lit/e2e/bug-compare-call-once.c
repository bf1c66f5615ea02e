// A comparison used as a value whose left operand has a side effect and
// whose right operand is a short circuit: the left operand is evaluated
// once (the call was made twice).
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

int calls;
long f(long v) { calls++; return v; }
int one(int v) { return v; }
unsigned char g2 = 1;
int i0;

int main(void) {
  static const int want[6] = {1, 0, 1, 0, 1, 0};
  int got[6];
  got[0] = f(1) <= (g2 && one(1));
  got[1] = f(2) < (g2 || one(0));
  got[2] = f(-1) != (i0 && one(1));
  got[3] = f(5) == (i0 || g2);
  got[4] = (unsigned)f(0) < (unsigned)(g2 && one(3));
  got[5] = f(0) > (i0 ? one(1) : 0);
  for (int i = 0; i < 6; ++i)
    if (got[i] != want[i]) return 1 + i;
  return calls == 6 ? 42 : 20 + calls;
}
