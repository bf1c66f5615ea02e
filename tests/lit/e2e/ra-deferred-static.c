// A static routine is kept for the end of the file and goes through the
// back end after the routines below it: its register parameters must still
// be known as its own, or one read after a call reads the call's result.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

static int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
static int twice_after(int a, int b) { return fib(a) + a * b; }
int other(int x) { return x + 1; }

int main(void) {
  // fib(9) = 34; twice_after(2, 3) = 1 + 6 = 7; other(0) = 1
  return fib(9) + twice_after(2, 3) + other(0);
}
