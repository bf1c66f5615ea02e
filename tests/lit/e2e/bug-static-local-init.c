// Static variables in a routine with aggregate initializers keep their
// values (the initializer lives in a record of the routine's scope and
// was emitted as zeros); a scalar one and an address constant as well.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

int g = 40;

static int counter(void) {
  static int n = 5;           // scalar
  static int steps[] = {1, 2, 3};
  return n += steps[2];
}

int main(void) {
  static const struct { int a; long long c; } s[] = {{-30000, -3000000000LL}, {5, 6}};
  static struct { char tag; short v[2]; } u = {'x', {7, -8}};
  static int *p = &g;          // address constant
  static const char *names[] = {"ab", "cde"};
  if (s[0].a != -30000 || s[0].c != -3000000000LL || s[1].a != 5 || s[1].c != 6) return 1;
  if (u.tag != 'x' || u.v[0] != 7 || u.v[1] != -8) return 2;
  if (*p != 40) return 3;
  if (names[1][2] != 'e' || names[0][0] != 'a') return 4;
  if (counter() != 8 || counter() != 11) return 5;
  u.v[1] = 2;  // writable
  return *p + u.v[1];
}
