// Explicit specializations are strong definitions: they win over the weak
// instances another unit made from the templates, and two of them are a
// link error. The dynamic initialization of a static member of a class
// nested in an instance runs once for all units. The exit status is the
// number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=cp --c++14 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=cp --c++14 -O0 -s %t/weak.o %S/Inputs/explicit-specialization-weak.cpp
// RUN: %korvoyorcf -Xc=cp --c++14 -O0 -s %t/dup.o %S/Inputs/explicit-specialization-dup.cpp
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/weak.o %t/prog.o %t/dup.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/weak.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: not powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/dup %t/crt0.o %t/prog.o %t/dup.o %t/exit.o 2>&1 | FileCheck --check-prefix=DUP %s
// DUP: multiple definition of {{.*(_Z1fIiEiT_|f<int>\(int\))}}

#include "Inputs/explicit-specialization.h"
template <> int f<int>(int) { return 2; }
template <> int S<int>::m() { return 20; }
template <> int S<int>::z = 200;
template <> int vt<int> = 2000;

static int inits;
int count_init() { return ++inits * 10000; }

int weak_unit();

int main() {
  if (f(1) != 2) return 1;
  S<int> s;
  if (s.m() != 20) return 2;
  if (S<int>::z != 200) return 3;
  if (vt<int> != 2000) return 4;
  if (A<int>::B::d != 10000 || inits != 1) return 5;
  if (weak_unit() != 12222) return 6;
  return 42;
}
