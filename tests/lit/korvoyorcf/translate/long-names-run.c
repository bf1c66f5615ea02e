// Names of 4096 characters through the whole path, run: the call to a
// routine of that name links (the branch names it whole), a member of a
// global of that name is reached at its offset (the symbol-plus-offset
// operand is written whole, so it assembles), and a static
// local defined in it keeps its data (the comment naming the routine ends
// before the data line, so the value is not lost and later data does not
// shift). Local vector brace lists that name fewer lanes than the vector
// has zero every other lane, on a stack dirtied first. The exit status is
// the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

#define CAT(a, b) a##b
#define D(x) CAT(x, x)
#define LONG_R D(D(D(D(D(D(D(D(D(D(D(D(r))))))))))))
#define LONG_V D(D(D(D(D(D(D(D(D(D(D(D(v))))))))))))
#define LONG_G D(D(D(D(D(D(D(D(D(D(D(D(g))))))))))))

struct pair { int a, b; } LONG_G = {3, 4};

int LONG_R(void) {
  static int LONG_V = 4;
  static int after = 9;
  static int *p = &LONG_V;
  return *p * 10 + after;
}

typedef int v4si __attribute__((vector_size(16)));

__attribute__((noinline)) int dirty(void) {
  volatile int junk[64];
  int s = 0;
  for (int i = 0; i < 64; i++) s += junk[i] = -1;
  return s;
}

__attribute__((noinline)) int lanes(void) {
  vector signed int vi = {1, -2};
  vector unsigned char vc = {7};
  v4si g = {5, 6, 7};
  int *a = (int *)&vi, *w = (int *)&g;
  unsigned char *c = (unsigned char *)&vc;
  if (a[0] != 1 || a[1] != -2 || a[2] != 0 || a[3] != 0) return 2;
  if (c[0] != 7) return 3;
  for (int i = 1; i < 16; i++)
    if (c[i] != 0) return 4;
  if (w[0] != 5 || w[2] != 7 || w[3] != 0) return 5;
  return 0;
}

int main(void) {
  if (LONG_R() != 49) return 1;
  if (LONG_G.b != 4 || LONG_G.a != 3) return 6;
  dirty();
  int r = lanes();
  return r ? r : 42;
}
