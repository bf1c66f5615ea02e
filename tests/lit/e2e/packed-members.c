// Members of packed structures at odd offsets, read and written at every
// width through a global and through a pointer. With debug flag 179 the
// integer accesses are done byte by byte (the load that replaces its own
// base builds the value elsewhere first); without it the core does them.
// Both builds run under qemu: the exit status is 42 when every value and
// every byte is right.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -tc179 -s %t/split.s %s
// RUN: FileCheck %s < %t/split.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -tc179 -s %t/split.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/plain.o %s
// RUN: %fixrelocs %t/crt0.o %t/split.o %t/plain.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/split %t/crt0.o %t/split.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/plain %t/crt0.o %t/plain.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/split; test $? -eq 42'
// RUN: sh -c 'qemu-ppc64 %t/plain; test $? -eq 42'

// A word read byte by byte, most significant byte first.
// CHECK-LABEL: .get_i:
// CHECK: lbz
// CHECK: sldi
// CHECK: lbz %r0,1(
// CHECK: .size .get_i

struct __attribute__((packed)) P {
  char c;
  short s;
  int i;
  char d;
  long long l;
  unsigned short us;
  unsigned u;
  double f;
};
struct P g;

__attribute__((noinline)) int get_i(struct P *p) { return p->i; }
__attribute__((noinline)) void put_all(struct P *p, long long v) {
  p->s = (short)v;
  p->i = (int)v;
  p->l = v;
  p->us = (unsigned short)v;
  p->u = (unsigned)v;
  p->f = (double)v;
}

int main(void) {
  const unsigned char *b = (const unsigned char *)&g;
  put_all(&g, -2);  // every byte of every member set
  if (g.s != -2 || g.i != -2 || g.l != -2 || g.us != 0xfffe || g.u != 0xfffffffeu || g.f != -2.0) return 1;
  if (get_i(&g) != -2) return 2;
  g.i = 0x11223344;
  if (b[3] != 0x11 || b[4] != 0x22 || b[5] != 0x33 || b[6] != 0x44 || b[2] != 0xfe || b[7] != 0) return 3;
  g.l = 0x0102030405060708ll;
  if (b[8] != 1 || b[15] != 8 || g.l != 0x0102030405060708ll) return 4;
  g.s = 0x7abc;
  if (b[1] != 0x7a || b[2] != 0xbc || g.s != 0x7abc) return 5;
  struct P *p = &g;
  p->s = -300;
  if (p->s != -300 || (long long)p->s != -300) return 6;  // sign-extended
  p->us = 65000;
  if (p->us != 65000) return 7;  // zero-extended
  p->u = 0x80000001u;
  if ((unsigned long long)p->u != 0x80000001ull) return 8;
  p->i = -123456;
  if ((long long)p->i != -123456) return 9;
  if (p->f != -2.0 || g.c != 0 || g.d != 0) return 10;
  return 42;
}
