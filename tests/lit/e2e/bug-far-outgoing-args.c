// Arguments stored past 32 KiB into the outgoing area (after a large
// structure passed by value): the store's displacement does not fit in 16
// bits and goes through an index register.  It was written with the
// displacement cut to 16 bits (below the stack pointer), so the callee read
// whatever was in its slot.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -I%S/../../e2e/include -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xmopt=1 -I%S/../../e2e/include -s %t/prog1.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/prog1.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog1 %t/crt0.o %t/prog1.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: sh -c 'qemu-ppc64 %t/prog1; test $? -eq 42'

struct Huge { int a[10000]; double d; };   // 40008 bytes

static long long take(struct Huge h, int k, double f, long long l, float g, char c) {
  if (h.a[0] != 1 || h.a[9999] != 2 || h.d != 3.0) return -1;
  return k + (long long)f + l + (long long)g + c;
}

static int many(struct Huge h, int a, int b, int c, int d, int e, int f, int g, int i, int j, int k) {
  return h.a[5000] + a + b * 2 + c * 3 + d * 4 + e * 5 + f * 6 + g * 7 + i * 8 + j * 9 + k * 10;
}

static struct Huge h;

int main(void) {
  h.a[0] = 1;
  h.a[5000] = 1000;
  h.a[9999] = 2;
  h.d = 3.0;
  if (take(h, 4, 5.0, 1LL << 40, 6.0f, 7) != 4 + 5 + (1LL << 40) + 6 + 7) return 1;
  if (many(h, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1) != 1055) return 2;
  return 42;
}
