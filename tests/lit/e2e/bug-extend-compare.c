// An int meeting a long long: the int is extended to a doubleword and the
// compare must be a doubleword compare (it compared the low words:
// -30000 < -3000000000 was true), also when the narrow value comes from a
// load that already extended it. Unsigned values extend with zeros.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

static int lt(int a, long long c) { return a < c; }
static int gt(int a, long long c) { return a > c; }
static int eq(int a, long long c) { return a == c; }
static int ult(unsigned a, long long c) { return a < c; }
static int slt(short a, long long c) { return a < c; }
static int ugt(unsigned char a, unsigned long long c) { return a > c; }

int main(void) {
  static const struct { int a; long long c; int lt, gt, eq; } s[] = {
      {-30000, -3000000000LL, 0, 1, 0},
      {-30000, 3000000000LL, 1, 0, 0},
      {-1, 4294967295LL, 1, 0, 0},
      {-1, -1LL, 0, 0, 1},
      {7, 4294967303LL, 1, 0, 0},   // equal low words
      {0, -4294967296LL, 0, 1, 0},  // low word zero
  };
  for (int i = 0; i < (int)(sizeof s / sizeof s[0]); ++i) {
    if (lt(s[i].a, s[i].c) != s[i].lt || gt(s[i].a, s[i].c) != s[i].gt || eq(s[i].a, s[i].c) != s[i].eq)
      return 1 + i;
  }
  if (!ult(4000000000u, 4000000001LL) || ult(4000000000u, -1LL)) return 10;
  if (slt(-5, -4294967296LL) || !slt(-5, 4294967296LL)) return 11;
  if (!ugt(200, 100) || ugt(1, 4294967296ULL + 0)) return 12;
  short sh[] = {-30000, 5};
  unsigned char uc[] = {200, 0};
  unsigned short us[] = {65535, 1};
  long long c = -3000000000LL;
  for (int i = 0; i < 2; ++i)
    if (sh[i] < c || !(sh[i] > c) || uc[i] < c || !(uc[i] > c) || us[i] < c || us[i] == c) return 13 + i;
  return 42;
}
