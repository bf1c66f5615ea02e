// A 64-bit integer converted to float is rounded once.  Converting to
// double first and then to float rounds twice, which is wrong where the
// double lands exactly halfway between two floats: 2^64 - 2^39 - 1 gave
// 2^64 (not 2^64 - 2^40), and 2^63 + 2^39 + 1 gave 2^63.  Signed and
// unsigned, from variables (constants are folded by the compiler).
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

static unsigned bits(float f) {
  union { float f; unsigned u; } x;
  x.f = f;
  return x.u;
}

static volatile unsigned long long uv[] = {
  0xffffff7fffffffffULL, 0x8000008000000001ULL, 0xffffff8000000000ULL, 0x8000008000000000ULL,
  0xffffffffffffffffULL, 0x0000000001000001ULL, 0x0020000010000001ULL, 0x7fffffffffffffffULL, 0, 1};
static const unsigned uf[] = {
  0x5f7fffff, 0x5f000001, 0x5f800000, 0x5f000000, 0x5f800000, 0x4b800000, 0x5a000000, 0x5f000000, 0, 0x3f800000};
static volatile long long sv[] = {
  0x4000004000000001LL, -0x4000004000000001LL, 0x4000004000000000LL, 0x7fffff7fffffffffLL,
  -0x7fffff7fffffffffLL, 0x0020000010000001LL, -1, -0x7fffffffffffffffLL - 1, 123456789};
static const unsigned sf[] = {
  0x5e800001, 0xde800001, 0x5e800000, 0x5effffff, 0xdeffffff, 0x5a000000, 0xbf800000, 0xdf000000, 0x4ceb79a3};

int main(void) {
  for (int i = 0; i < (int)(sizeof uv / sizeof uv[0]); i++)
    if (bits((float)uv[i]) != uf[i]) return 1 + i;
  for (int i = 0; i < (int)(sizeof sv / sizeof sv[0]); i++)
    if (bits((float)sv[i]) != sf[i]) return 20 + i;
  // Doubles were right and stay right.
  if ((double)uv[0] != 18446743523953737728.0 || (double)sv[0] != 4611686293305294848.0) return 40;
  return 42;
}
