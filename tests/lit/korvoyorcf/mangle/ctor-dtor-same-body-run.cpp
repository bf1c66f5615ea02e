// A constructor or destructor of a class without virtual bases has one
// body: its base-object name (C2, D2) is an alias of the complete-object
// one (C1, D1), bound alike (global, or weak for an inline one), as g++
// emits them; it was a second routine that called the first. A class
// with virtual bases keeps a body per variant. The other unit's derived
// classes reach the bases through the base-object names, and the program
// runs as the GNU build does.
// UNIT: Inputs/ctor-dtor-same-body-other.cpp -O2
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -I%S/../../../e2e/include -s %t/o0.o %s
// RUN: powerpc64-linux-gnu-nm %t/o0.o | FileCheck --check-prefix=NM %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -I%S/../../../e2e/include -O2 -s %t/o2.o %s
// RUN: powerpc64-linux-gnu-nm %t/o2.o | FileCheck --check-prefix=NM %s
// NM:      [[A1:[0-9a-f]+]] T ._ZN5PlainC1Ei
// NM-NEXT: [[A1]] T ._ZN5PlainC2Ei
// NM-NEXT: [[B1:[0-9a-f]+]] T ._ZN5PlainD1Ev
// NM-NEXT: [[B1]] T ._ZN5PlainD2Ev
// NM-NEXT: [[D1:[0-9a-f]+]] W ._ZN6InlineC1Ei
// NM-NEXT: [[D1]] W ._ZN6InlineC2Ei
// NM-NEXT: [[E1:[0-9a-f]+]] W ._ZN6InlineD1Ev
// NM-NEXT: [[E1]] W ._ZN6InlineD2Ev
// NM:      [[F1:[0-9a-f]+]] W ._ZN6SharedC1Ev
// NM-NEXT: [[F1]] W ._ZN6SharedC2Ev
// The descriptors too.
// NM:      [[G1:[0-9a-f]+]] D _ZN5PlainC1Ei
// NM-NEXT: [[G1]] D _ZN5PlainC2Ei
// RUN: powerpc64-linux-gnu-nm %t/o0.o | FileCheck --check-prefix=VIRTUAL %s
// VIRTUAL:     [[V1:[0-9a-f]+]] T ._ZN7DiamondC1Ei
// VIRTUAL-NOT: [[V1]] T ._ZN7DiamondC2Ei
// VIRTUAL:     T ._ZN7DiamondC2Ei
#include "Inputs/ctor-dtor-same-body.h"
Plain::Plain(int k) : v(k) { printf("Plain %d\n", v); }
Plain::~Plain() { printf("~Plain %d\n", v); }
Diamond::Diamond(int k) : d(k) { printf("Diamond %d %d\n", d, s); }
int main() {
  int r = other_unit();
  {
    Plain p(1);
    Inline i(2);
    Diamond d(3);
    r += p.v + i.w + d.d;
  }
  printf("%d\n", r);
  return 0;
}
