// "template struct Outer<int>::Inner;" (the library's ostream::sentry): an
// explicit instantiation of a member class of an instance defines every
// member of it and of the classes in it, used or not (weak, g++ makes the
// static data member gnu_unique), and no other member class's; "extern
// template" on the member class leaves them to the unit that defines
// them; "template int Outer<long>::Inner::count;" defines the one
// member. The program's own unit uses members only the other unit defines.
// Before, the directive stopped as not available.
// UNIT: Inputs/member-class-instantiation-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/other.o %S/Inputs/member-class-instantiation-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/other.o | FileCheck --check-prefix=OTHER %s
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/main.o %s
// RUN: powerpc64-linux-gnu-nm %t/main.o | FileCheck --check-prefix=MAIN %s
// OTHER-NOT: Other
// OTHER-DAG: W ._ZN5OuterIiE5Inner3setEi
// OTHER-DAG: V _ZN5OuterIiE5Inner5countE
// OTHER-DAG: V _ZN5OuterIlE5Inner5countE
// OTHER-DAG: V _ZN5OuterIsE5Inner5countE
// OTHER-DAG: W ._ZNK5OuterIiE5Inner3getEv
// OTHER-DAG: W ._ZNK5OuterIiE5Inner4Deep1fEv
// OTHER-NOT: Other
// OTHER-NOT: _ZNK5OuterI{{[ls]}}E5Inner3getEv
// MAIN-DAG: U ._ZNK5OuterIiE5Inner3getEv
// MAIN-DAG: U ._ZNK5OuterIiE5Inner4Deep1fEv
// MAIN-DAG: U _ZN5OuterIiE5Inner5countE
// MAIN-DAG: U _ZN5OuterIsE5Inner5countE
// MAIN-DAG: U _ZN5OuterIlE5Inner5countE
#include "Inputs/member-class-instantiation.h"
extern template struct Outer<int>::Inner;
extern template struct Outer<short>::Inner;
extern template struct Outer<long>::Inner;
int main() {
  Outer<int>::Inner i;
  i.set(21);
  Outer<int>::Inner::Deep d;
  printf("%d %d %d %d %d\n", i.get(), Outer<int>::Inner::count, d.f(), Outer<short>::Inner::count,
         Outer<long>::Inner::count);
  return 0;
}
