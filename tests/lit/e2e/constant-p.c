// __builtin_constant_p: 1 for a constant argument (integral ones already
// in the front end, where an array bound needs the answer), 0 otherwise;
// the argument is never evaluated. gcc at -O0 gives the same answers.
// The exit status is the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: for o in "-O0" "-O0 -Xreg=2 -Xmopt=1"; do \
// RUN:   %korvoyorcf -Xc=mixed+gnu_ext+c99 $o -s %t/prog.o %s && \
// RUN:   %fixrelocs %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o && \
// RUN:   { qemu-ppc64 %t/prog; echo "$o: $?"; }; \
// RUN: done > %t/runs.txt
// RUN: FileCheck %s < %t/runs.txt
// CHECK-COUNT-2: : 42

void exit(int);
static int bound[__builtin_constant_p(4) ? 3 : -1];

int pick(int x) {
  if (__builtin_constant_p(x)) return 1;
  return 2;
}

int main(void) {
  int i = 5;
  if (__builtin_constant_p(3) != 1) exit(1);
  if (__builtin_constant_p(i) != 0) exit(2);
  if (__builtin_constant_p(i++) != 0 || i != 5) exit(3);
  if (__builtin_constant_p(1.5) != 1) exit(4);
  if (pick(7) != 2) exit(5);
  if (sizeof bound != 3 * sizeof(int)) exit(6);
  exit(42);
  return 0;
}
