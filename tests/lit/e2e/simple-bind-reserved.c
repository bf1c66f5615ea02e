// The simple allocator with all but one preserved register of each kind
// reserved by the user: a value that has no preserved register left takes
// a register calls destroy, one the block names nowhere else, and is
// stored before each call it lives across and reloaded after it.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xreserve=r14+r15+r16+r17+r18+r19+r20+r21+r22+r23+r24+r25+r26+r27+r28+r29+r30+f14+f15+f16+f17+f18+f19+f20+f21+f22+f23+f24+f25+f26+f27+f28+f29+f30 -s %t/prog.s %s
// RUN: FileCheck %s < %t/prog.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %daroduvuza -o %t/prog.o %t/prog.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

static int id(int x) { return x + 1; }
static double half(double x) { return x / 2; }

// CHECK-LABEL: .calc:
// CHECK-NOT: %r{{1[4-9]|2[0-9]|30}}
// CHECK: %r10
// CHECK: bl .id
// CHECK-NOT: %r{{1[4-9]|2[0-9]|30}}
// CHECK: .size .calc
int calc(int a, int b, int c, int d) {
  return a * b + c * d + id(a) * id(b) + (a - b) * (id(c) - d) + (a ^ c) * id(d + a * b);
}

// CHECK-LABEL: .fcalc:
// CHECK-NOT: %f{{1[4-9]|2[0-9]|30}}
// CHECK: .size .fcalc
double fcalc(double x, double y) {
  return x * y + half(x) * (y - half(y)) + (x + y) * half(x - y);
}

int main(void) {
  int bad = 0;
  if (calc(3, 5, 7, 11) != 230) bad |= 1;
  if (calc(-4, 9, 100, -3) != 2234) bad |= 2;
  if ((int)(fcalc(3.5, 1.25) * 1000) != 10812) bad |= 4;
  return bad ? bad : 42;
}
