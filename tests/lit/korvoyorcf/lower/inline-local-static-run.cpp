// The local statics of an inline function and of a template instance (and
// the guards of those initialized at run time) are weak global symbols:
// one object for every unit, even where the calls are inlined; the
// initializer runs once. The exit status is the number of the first failed
// check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=cp --c++11 -O2 -s %t/prog.o %s
// RUN: powerpc64-linux-gnu-nm %t/prog.o | FileCheck --check-prefix=SYMS %s
// RUN: %korvoyorcf -Xc=cp --c++11 -O2 -s %t/other.o %S/Inputs/inline-local-static-other.cpp
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/other.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/other.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// SYMS-DAG: V _ZZ7countervE1n
// SYMS-DAG: V _ZZ10from_startvE1n
// SYMS-DAG: V _ZGVZ10from_startvE1n
// SYMS-DAG: V _ZZ8per_typeIiEiT_E1n

#include "Inputs/inline-local-static.h"

static int starts;
int start() { return ++starts * 10; }

int other_unit();

int main() {
  if (counter() != 1 || counter() != 2) return 1;
  if (from_start() != 11 || per_type(0) != 101) return 2;
  // 3, 12 and 102 in the other unit.
  if (other_unit() != 31202) return 3;
  if (counter() != 4 || from_start() != 13 || per_type(0) != 103) return 4;
  if (starts != 1) return 5;
  return 42;
}
