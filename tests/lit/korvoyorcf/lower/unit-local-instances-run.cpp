// Template instances over a unit's own types (of an unnamed namespace,
// unnamed at namespace scope, local to a function only this unit defines,
// closure types of namespace-scope lambdas) are the unit's own: their
// routines, static members, local statics and tables are local symbols, so
// a second unit with the same instances over its own types keeps them
// (weak, the linker kept one copy for both). The exit status is the number
// of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -s %t/prog.o %s
// RUN: powerpc64-linux-gnu-readelf -sW %t/prog.o | FileCheck --check-prefix=SYMS %s
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -s %t/other.o %S/Inputs/unit-local-instances-other.cpp
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/other.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/other.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// SYMS-DAG: LOCAL {{.*}} ._ZN3BoxIN12_GLOBAL__N_11AEE3getEv
// SYMS-DAG: LOCAL {{.*}} ._ZN3BoxIN12_GLOBAL__N_11AEE5Inner4deepEv
// SYMS-DAG: LOCAL {{.*}} _ZN3BoxIN12_GLOBAL__N_11AEE5countE
// SYMS-DAG: LOCAL {{.*}} _ZTV3BoxIN12_GLOBAL__N_11AEE
// SYMS-DAG: LOCAL {{.*}} ._Z5twiceIN12_GLOBAL__N_11AEEiT_
// SYMS-DAG: LOCAL {{.*}} ._Z5whichI4__E1EiT_
// SYMS-DAG: LOCAL {{.*}} ._Z5twiceIZL9local_usevE1LEiT_
// SYMS-DAG: LOCAL {{.*}} ._Z7counterIN12_GLOBAL__N_11AEEiT_
// The instances over a type with a typedef name for linkage are shared.
// SYMS-DAG: WEAK {{.*}} ._Z5twiceI5NamedEiT_
// Variables of the global namespace of the unit's own types.
// SYMS-DAG: LOCAL {{.*}} {{(_ZL2)?}}gp{{$}}
// SYMS-DAG: LOCAL {{.*}} {{(_ZL2)?}}un{{$}}
// One of "C" linkage is named as written: global whatever its type.
// SYMS-DAG: GLOBAL {{.*}} c_un{{$}}
// SYMS-NOT: {{GLOBAL|WEAK}} {{.*}}_GLOBAL__N_
// SYMS-NOT: {{GLOBAL|WEAK}} {{.*}}__E1
// SYMS-NOT: {{GLOBAL|WEAK}} {{.*}}local_use

#include "Inputs/unit-local-instances.h"
namespace {
struct A {
  int id() { return 1; }
  static const int start = 10;
};
}  // namespace
enum { First = 3 };
typedef struct {
  int id() { return 7; }
} Named;
static int local_use() {
  struct L {
    int id() { return 100; }
  };
  L l;
  return twice(l);
}
auto add_one = [](int x) { return x + 1; };
// Variables of the global namespace whose type is the unit's own are local
// (both units define them; they were one global symbol defined twice).
A* gp;
struct {
  int v;
} un;
extern "C" {
struct {
  int w;
} c_un;
}

int other_unit();

int main() {
  A a;
  Box<A> b;
  Box<A>* p = &b;
  Box<A>::Inner in;
  if (b.get() != 1 || p->kind() != 10 || in.deep() != 10) return 1;
  if (twice(a) != 2 || Box<A>::count != 10) return 2;
  if (which(First) != 3) return 3;
  if (local_use() != 200) return 4;
  if (call(add_one) != 2) return 5;
  if (counter(a) != 11) return 6;
  Named named;
  if (twice(named) != 14) return 7;
  un.v = 5;
  c_un.w = 1;
  gp = &a;
  if (other_unit() != 494) return 8;
  if (counter(a) != 12) return 9;
  return 42;
}
