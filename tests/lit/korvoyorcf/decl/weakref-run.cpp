// __attribute__((weakref("name"))) makes the declared routine or variable
// a weak reference to the symbol named (it was refused: "referenced but
// not defined"): a symbol linked in is called and read through it, an
// absent one is a null address. Declared as the C++ library's thread layer
// declares them (static, with the type of another routine), and in C. The
// output is g++'s and gcc's; the object's references are weak undefined
// symbols of those names (one to a routine defined in the unit is its
// symbol). GNU 4.7: from 4.2 on a weak reference is static (before it the
// attribute wants external linkage).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=-Xgnuversion=470 %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool+wchar_t --c++11 -Xgnuversion=470 -I%S/../../../e2e/include -w -s %t/w.o %s
// RUN: powerpc64-linux-gnu-readelf -sW %t/w.o | FileCheck --check-prefix=SYM %s
// RUN: cp %s %t/w.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xgnuversion=470 -I%S/../../../e2e/include -w -s %t/wc.o %t/w.c
// RUN: powerpc64-linux-gnu-readelf -sW %t/wc.o | FileCheck --check-prefix=SYM %s
// SYM-DAG: WEAK DEFAULT UND no_such_routine
// SYM-DAG: WEAK DEFAULT UND no_such_variable
// SYM-DAG: GLOBAL DEFAULT UND stdout
// SYM-DAG: NOTYPE GLOBAL DEFAULT {{[0-9]+}} twice
#include <stdio.h>
#include <stdlib.h>

static int absent(int) __attribute__((weakref("no_such_routine")));
#ifdef __cplusplus
extern "C"
#endif
    int twice(int x) {
  return 2 * x;
}
static __typeof(twice) present __attribute__((weakref("twice")));
static int missing_value __attribute__((weakref("no_such_variable")));
static FILE* out __attribute__((weakref("stdout")));

int main(void) {
  // CHECK: absent 1 value 1
  printf("absent %d value %d\n", absent == 0, &missing_value == 0);
  // CHECK: present 1 -6
  printf("present %d %d\n", present != 0, present(-3));
  // CHECK: same stream 1
  printf("same stream %d\n", &out == &stdout);
  return 0;
}
