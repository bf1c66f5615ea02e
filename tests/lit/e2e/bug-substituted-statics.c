// At -Xmopt=2 a read of a static variable that nothing writes is replaced
// by its initial value: each variable keeps its own value (every read took
// the first substituted variable's value), whatever its type.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xmopt=2 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

static int a = 0x12345;
static unsigned b = 0xA22C2971u;
static long long c = 0x123456789LL;
static unsigned char d = 0xF3;
static int *p;  // no initializer: a null pointer

int main(void) {
  if (a != 0x12345) return 1;
  if (b != 0xA22C2971u) return 2;
  if (c != 0x123456789LL) return 3;
  if (d != 0xF3) return 4;
  if (p) return 5;
  if (a + (int)d != 0x12345 + 0xF3) return 6;
  return 42;
}
