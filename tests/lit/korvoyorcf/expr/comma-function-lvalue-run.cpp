// A C++ comma expression whose right operand is a function is that
// function (an lvalue of function type): "decltype(t, g)" was a pointer
// type (an explicit instantiation "int (&k(char))(int)" matched no
// instance) and "int (&r)(int) = (1, g)" was refused. Converted to a
// pointer it is the function's address, as a "(*p)" or a function
// reference's is: "(0, g)" and the conditional of such operands called,
// stored and passed, as the GNU build runs them.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-O2 %S/../../../e2e/run-c.sh %s' > %t/ours-O2.out
// RUN: diff %t/ref.out %t/ours-O2.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 8 10 12 14 16 18 20 22 24
#include <stdio.h>
int g(int x) { return x * 2; }
int h(int x) { return x + 100; }
template <class T> auto k(T t) -> decltype(t, g) { return g; }
template int (&k(char))(int);
int apply(int (*f)(int), int x) { return f(x); }
int main(int argc, char**) {
  int (*fp)(int) = (0, g);
  int (&fr)(int) = (1, g);
  int (*fq)(int) = argc > 5 ? (0, h) : (1, g);
  int (*fz)(int) = true ? g : h;
  int (*pp)(int) = &g;
  printf("%d %d %d %d %d %d %d %d %d\n", fp(4), fr(5), (0, g)(6), fq(7), k('a')(8), (0, &g)(9), fz(10),
         apply((0, g), 11), (0, *pp)(12));
  return 0;
}
