// Names of an unnamed namespace belong to their unit: objects, routines
// and the members of classes declared there are local symbols, so a second
// unit with the same names links and keeps its own objects. The exit
// status is the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -s %t/prog.o %s
// RUN: powerpc64-linux-gnu-readelf -sW %t/prog.o | FileCheck --check-prefix=SYMS %s
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -s %t/other.o %S/Inputs/unnamed-namespace-other.cpp
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/other.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/other.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// SYMS-DAG: LOCAL {{.*}} _ZN12_GLOBAL__N_17counterE
// SYMS-DAG: LOCAL {{.*}} ._ZN12_GLOBAL__N_14bumpEv
// SYMS-DAG: LOCAL {{.*}} _ZN12_GLOBAL__N_15Tally5totalE
// SYMS-DAG: LOCAL {{.*}} _ZN12_GLOBAL__N_15inner4deepE
// SYMS-DAG: GLOBAL {{.*}} ._Z10other_unitv
// SYMS-NOT: GLOBAL {{.*}}_GLOBAL__N_

int other_unit();

namespace {
int counter = 1;
int bump() { return ++counter; }
struct Tally {
  static int total;
  int add(int v) { return total += v; }
};
int Tally::total = 0;
namespace inner { int deep = 5; }
}  // namespace

int main() {
  Tally t;
  if (bump() != 2) return 1;
  if (t.add(3) != 3) return 2;
  if (other_unit() != 112) return 3;
  if (counter != 2 || Tally::total != 3) return 4;
  if (inner::deep != 5) return 5;
  return 42;
}
