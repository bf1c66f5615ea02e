// With the vector unit off no vector intrinsic is declared and __VEC__ is
// not defined: routines the program names vec_add and vec_splat are its
// own, called like any other. Under qemu the exit status is 42 when they
// ran.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xaltivec=0 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
#ifdef __VEC__
#error __VEC__ is defined with the vector unit off
#endif
int vec_add(int a, int b) { return a + b * 10; }
int vec_splat(double x, int n) { return (int)(x * 4) + n; }
int main(void) {
  int n = 3;
  return vec_add(2, n) + vec_splat(2.5, n - 3);
}
