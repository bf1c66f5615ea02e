// Vector operations built lane by lane in a temporary: compares of byte and
// halfword elements (each element all ones or zero, as the reference
// compiler gives them) and brace lists with run-time halfword or byte
// elements (the rest from the constant image, missing lanes zero); the
// parenthesized list form repeats its last element into the lanes it
// leaves out, computing it once (the reference compiler has no such form:
// cases 10-13 follow the front end's vector literal rules).
// Under qemu the exit status is 42 when every element is right.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

typedef vector signed short vss;
typedef vector unsigned short vus;
typedef vector signed char vsc;
typedef vector unsigned char vuc;

vss sa = {1, -2, 3, 4, 100, 200, -300, 7}, sb = {3, -2, 3, 3, 2, 2, 2, 2};
vus ua = {1, 0xffff, 3, 4, 5, 6, 7, 8}, ub = {2, 2, 2, 2, 2, 2, 2, 2};
vsc ba = {-1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -128}, bb = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
vuc ca = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255}, cb = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

vss rs;
vuc rc;
static int same_s(const short *want) {
  short *p = (short *)&rs;
  for (int i = 0; i < 8; i++)
    if (p[i] != want[i]) return 0;
  return 1;
}
static int same_c(const unsigned char *want) {
  unsigned char *p = (unsigned char *)&rc;
  for (int i = 0; i < 16; i++)
    if (p[i] != want[i]) return 0;
  return 1;
}

int counted;
static short calls(void) { return (short)++counted; }

int main(void) {
  static const short lt[8] = {-1, 0, 0, 0, 0, 0, -1, 0}, eq[8] = {0, -1, -1, 0, 0, 0, 0, 0};
  static const short ge[8] = {-1, -1, -1, 0, 0, 0, -1, 0}, ugt[8] = {0, -1, -1, -1, -1, -1, -1, -1};
  if (!(rs = sa < sb, same_s(lt))) return 1;
  if (!(rs = sa == sb, same_s(eq))) return 2;
  if (!(rs = sb >= sa, same_s(ge))) return 3;
  // Unsigned halfwords: 0xffff is the largest.
  if (!(rs = (vss)(ua > ub), same_s(ugt))) return 4;
  static const unsigned char cge[16] = {0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  static const unsigned char cne[16] = {255, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  static const unsigned char sle[16] = {255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
  if (!(rc = ca >= cb, same_c(cge))) return 5;
  if (!(rc = ca != cb, same_c(cne))) return 6;
  if (!(rc = (vuc)(ba <= bb), same_c(sle))) return 7;
  int k = 11;
  vss d = (vss){5, k, 6, k + 1};
  static const short dyn[8] = {5, 11, 6, 12, 0, 0, 0, 0};
  if (!(rs = d, same_s(dyn))) return 8;
  vuc e = (vuc){k, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, k};
  static const unsigned char edyn[16] = {11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 11};
  if (!(rc = e, same_c(edyn))) return 9;
  static const short rep[8] = {11, 3, 12, 12, 12, 12, 12, 12};
  if (!(rs = (vss)(k, 3, k + 1), same_s(rep))) return 10;
  static const unsigned char all[16] = {11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11};
  if (!(rc = (vuc)(k), same_c(all))) return 11;
  // A constant last element repeats too; a call is made once.
  static const short crep[8] = {11, 4, 4, 4, 4, 4, 4, 4};
  if (!(rs = (vss)(k, 4), same_s(crep))) return 12;
  static const short once[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  if (!(rs = (vss)(calls()), same_s(once)) || counted != 1) return 13;
  return 42;
}
