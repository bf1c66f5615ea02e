// Increments and decrements of volatile objects whose old value is used:
// the value is kept in a register temporary, not a volatile one with no
// home (the link failed on an undefined base symbol).
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

volatile int vi = 10;
volatile signed char vc[2] = {5, -128};
volatile unsigned short vs = 0;
volatile long long vl = -1;
struct s { volatile int m; } vst = {7};

int main(void) {
  volatile double vd = 1.5;
  volatile int *p = &vi;
  if (vi-- != 10 || vi != 9) return 1;
  if (vc[0]++ != 5 || vc[0] != 6) return 2;
  if (vc[1]-- != -128 || vc[1] != 127) return 3;  // wraps in the char
  if (vs-- != 0 || vs != 65535) return 4;
  if (vl++ != -1 || vl != 0) return 5;
  if (vst.m++ != 7 || vst.m != 8) return 6;
  if (vd++ != 1.5 || vd != 2.5) return 7;
  if ((*p)++ != 9 || vi != 10) return 8;
  return 42;
}
