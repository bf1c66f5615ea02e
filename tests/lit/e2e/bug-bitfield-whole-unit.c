// A bit-field that fills a whole aligned byte, halfword or word of a wider
// declared type is read and written as a plain member at that unit's own
// byte (it was accessed at the first byte of the declared type, reading
// and overwriting the member before it).
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

struct s {
  signed char a;
  unsigned b : 8;         // byte 1 of a word
  signed c : 16;          // bytes 2-3
  unsigned long long d : 8, e : 16;  // bytes 4, 5-6
  unsigned long long : 8;
  unsigned long long f : 32;  // bytes 8-11
};
struct s g = {-7, 200, -300, 17, 40000, 0xDEADBEEF};
volatile struct s vg = {1, 2, 3, 4, 5, 6};

int main(void) {
  if (g.a != -7 || g.b != 200 || g.c != -300 || g.d != 17 || g.e != 40000 || g.f != 0xDEADBEEF) return 1;
  g.b = 99;
  g.c = 1234;
  g.e = 7;
  g.f = 5;
  if (g.a != -7 || g.b != 99 || g.c != 1234 || g.d != 17 || g.e != 7 || g.f != 5) return 2;
  const unsigned char *p = (const unsigned char *)&g;
  if (p[0] != 0xF9 || p[1] != 99 || p[2] != 0x04 || p[3] != 0xD2 || p[4] != 17 || p[6] != 7 || p[11] != 5) return 3;
  vg.b++;
  if (vg.a != 1 || vg.b != 3 || vg.c != 3) return 4;
  return 42;
}
