// Routines with register parameters used past the entry block (loops,
// branches, recursion, calls between them), compiled by korvoyorcf, linked
// with the start file and run: the exit status is the program's answer.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

int add(int a, int b) { return a + b; }
int sum(int n, int k) {
  int s = 0;
  int i;
  for (i = 0; i < n; i++) s = s + i * k;
  return s;
}
int fact(int n) {
  if (n <= 1) return 1;
  return n * fact(n - 1);
}

int main(void) {
  if (add(40, -38) != 2) return 1;
  if (sum(4, 3) != 18) return 2;
  if (fact(6) != 720) return 3;
  return sum(7, 2);
}
