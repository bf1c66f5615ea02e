// "template struct Outer<long>::Nested<char>;": an explicit instantiation
// of an instance of a member class template defines every member of it
// and of the classes in it, used or not, as "template struct X<int>;"
// does (weak; g++ makes the static data member gnu_unique), though not
// the instances of its member templates; "extern template" leaves them
// to the unit that defines them (an inline member used is made where
// used). The program's own unit uses members only the other unit
// defines. Before, error 245 (not a member).
// UNIT: Inputs/member-class-template-instantiation-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/other.o %S/Inputs/member-class-template-instantiation-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/other.o | FileCheck --check-prefix=OTHER %s
// RUN: %korvoyorcf -Xc=cp+bool --c++11 -s %t/main.o %s
// RUN: powerpc64-linux-gnu-nm %t/main.o | FileCheck --check-prefix=MAIN %s
// OTHER-NOT: conv
// OTHER-DAG: W _ZN5OuterIlE6NestedIcEC1Elc
// OTHER-DAG: W _ZN5OuterIlE6NestedIcEC2Elc
// OTHER-DAG: V _ZN5OuterIlE6NestedIcE5countE
// OTHER-DAG: W ._ZNK5OuterIlE6NestedIcE3inlEv
// OTHER-DAG: W ._ZNK5OuterIlE6NestedIcE4sizeEv
// OTHER-DAG: W ._ZNK5OuterIlE6NestedIcE4Deep1fEv
// OTHER-DAG: W ._ZN5OuterIiE6NestedIsEC1Eis
// OTHER-DAG: V _ZN5OuterIiE6NestedIsE5countE
// OTHER-DAG: W ._ZNK5OuterIiE6NestedIsE4sizeEv
// OTHER-DAG: W ._ZNK5OuterIiE6NestedIsE4Deep1fEv
// OTHER-NOT: conv
// MAIN-NOT: {{[TW]}} ._ZNK5OuterIlE6NestedIcE4sizeEv
// MAIN-DAG: U ._ZN5OuterIlE6NestedIcEC1Elc
// MAIN-DAG: U ._ZNK5OuterIlE6NestedIcE4sizeEv
// MAIN-DAG: U ._ZNK5OuterIlE6NestedIcE4Deep1fEv
// MAIN-DAG: U _ZN5OuterIlE6NestedIcE5countE
// MAIN-DAG: W ._ZNK5OuterIlE6NestedIcE4convIlEET_S4_
// MAIN-NOT: {{[TW]}} ._ZNK5OuterIlE6NestedIcE4sizeEv
#include "Inputs/member-class-template-instantiation.h"
extern template struct Outer<long>::Nested<char>;
int main() {
  Outer<long>::Nested<char> n(3, 4);
  Outer<long>::Nested<char>::Deep d;
  printf("%d %d %d %d %ld\n", n.size(), n.inl(), Outer<long>::Nested<char>::count, d.f(), n.conv(100L));
  return 0;
}
