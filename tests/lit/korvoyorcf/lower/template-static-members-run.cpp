// Static data members of class template instances are defined by every
// unit that uses them: weak definitions (one object in the program) whose
// run-time initialization is guarded by a "_ZGV" guard both units share,
// so that it runs once. (Two strong definitions failed to link.) The exit
// status is the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -I%S/Inputs -s %t/prog.o %s
// RUN: powerpc64-linux-gnu-readelf -sW %t/prog.o | FileCheck --check-prefix=SYMS %s
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -I%S/Inputs -s %t/other.o %S/Inputs/template-static-other.cpp
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/other.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/other.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// SYMS-DAG: WEAK {{.*}} _ZN7CounterIiE5valueE
// SYMS-DAG: WEAK {{.*}} _ZN7CounterIiE5fixedE
// SYMS-DAG: _ZGVN7CounterIiE5valueE

#include "template-static.h"

static int counted;
int next_count() { return ++counted * 100; }
int other_unit();
int* other_address();
extern "C" void exit(int);

int main() {
  if (counted != 1) exit(1);                         // initialized once, at start-up
  if (Counter<int>::value != 100) exit(2);
  if (other_address() != &Counter<int>::value) exit(3);  // one object
  if (other_unit() != 105) exit(4);
  if (Counter<int>::fixed != 5) exit(5);
  return 42;
}
