// Vector loads and stores through the C overloads of vec_ld and vec_st:
// scalar and vector pointees, const and volatile pointees, constant and
// run-time offsets (the address is rounded down to 16 bytes, as the
// instructions do). Each check returns its own number when it fails; under
// qemu the exit status is 42 when every lane is right. The reference
// program is the gcc -maltivec build with its own <altivec.h>.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: powerpc-linux-gnu-gcc -maltivec -mabi=altivec -include altivec.h -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: sh -c 'qemu-ppc -cpu 7450 %t/ref; test $? -eq 42'
typedef vector signed int Vsi;
typedef vector unsigned char Vuc;
typedef vector float Vf;

int words[12] __attribute__((aligned(16)));
float reals[8] __attribute__((aligned(16)));
unsigned char bytes[32] __attribute__((aligned(16)));
Vsi vectors[3];
volatile int seed = 1;

union w { Vsi v; int e[4]; };
union f { Vf v; float e[4]; };
union b { Vuc v; unsigned char e[16]; };

int main(void) {
  for (int i = 0; i < 12; ++i) words[i] = i * 11 + seed;
  for (int i = 0; i < 8; ++i) reals[i] = (float)i * 0.5f + (float)seed;
  for (int i = 0; i < 32; ++i) bytes[i] = (unsigned char)(200 + i * seed);
  const int *cw = words;
  volatile int *vw = words;
  const float *cf = reals;
  int off = 16 + seed * 4;  // 20: rounded down to 16
  union w x;
  x.v = vec_ld(0, words);
  for (int i = 0; i < 4; ++i)
    if (x.e[i] != words[i]) return 1;
  x.v = vec_ld(off, cw);
  for (int i = 0; i < 4; ++i)
    if (x.e[i] != words[4 + i]) return 2;
  x.v = vec_ld(32, vw);
  for (int i = 0; i < 4; ++i)
    if (x.e[i] != words[8 + i]) return 3;
  union f y;
  y.v = vec_ld(16, cf);
  for (int i = 0; i < 4; ++i)
    if (y.e[i] != reals[4 + i]) return 4;
  union b z;
  z.v = vec_ld(off - 4, bytes);
  for (int i = 0; i < 16; ++i)
    if (z.e[i] != bytes[16 + i]) return 5;
  vec_st(x.v, 16, vectors);  // the second vector
  union w back;
  back.v = vec_ld(0, &vectors[1]);
  for (int i = 0; i < 4; ++i)
    if (back.e[i] != words[8 + i]) return 6;
  vec_st(vec_ld(0, words), off, vw);  // words[4..7] = words[0..3]
  for (int i = 0; i < 4; ++i)
    if (words[4 + i] != words[i]) return 7;
  vec_st(y.v, 0, reals);
  for (int i = 0; i < 4; ++i)
    if (reals[i] != reals[4 + i]) return 8;
  return 42;
}
