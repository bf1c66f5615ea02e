// decltype operands of function template signatures that access a class
// member through an object and depend on no template parameter
// ("decltype(C<int>().v)", "gs.m", "gp->m", "S().m + 1", "fn(gs.m)",
// "sizeof(gs.m)"): g++ keeps such an operand as written (the access is
// checked in each instance) and names it by its expression, "Dt"/"DT" ...
// "E" ("_Z2a1IiEiT_Dtdtcv1CIiE_E1vE"); ours named the type it gives
// ("_Z2a1IiEiT_i"), a name g++'s objects neither define nor call. A member
// function's call or a qualified static member is the type, as before, and
// so is a member of a class template's instance that is no template. A
// member function called through such an object in a dependent operand
// ("gs.g() + t") was spelled by its name ("cldtL_Z2gsE1gE"), where g++
// spells its external name ("cldtL_Z2gsEL_ZN1S1gEvEE"), and "(t + gp)->m"
// was taken for a parenthesized operand ("DT" for g++'s "Dt").
// The other unit defines the instances (explicit instantiations over the
// declarations of the header, redeclared there), this one only calls them:
// the program links across the names and runs as the GNU build does; both
// units' names are g++'s.
// UNIT: Inputs/member-access-operands-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck --check-prefix=OUT %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours-other.o %S/Inputs/member-access-operands-other.cpp
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref-other.o %S/Inputs/member-access-operands-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: powerpc64-linux-gnu-nm %t/ours-other.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours-other.txt
// RUN: powerpc-linux-gnu-nm %t/ref-other.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref-other.txt
// RUN: diff %t/ref-other.txt %t/ours-other.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _Z2a1IiEiT_Dtdtcv1CIiE_E1vE
// CHECK: _Z2a2IiEiT_Dtdtcv1S_E1mE
// CHECK: _Z2a3IiEiT_DtdtL_Z2gsE1mE
// CHECK: _Z2a8IiEiT_DTclL_Z2fniEdtL_Z2gsE1mEE
// CHECK: _Z2b1IiEiT_i
// CHECK: _Z2c1IiEDTplcldtL_Z2gsEL_ZNK1S1gEvEEfp_ET_
// CHECK: _Z2c4IiEDtptplfp_L_Z2gpE1mET_
// CHECK: _Z3a16IlEDtdtcv1CIT_E_E1vES1_DtdtL_Z2gsE1mE
// OUT: 12 22 6 10
// OUT: 4 11 21 21 12 7 21 41 5 11 3 11 2 11 11 6 12 31 3 6
#include <stdio.h>
#include "Inputs/member-access-operands.h"
int main() {
  int k = 1;
  D<int> d;
  printf("%d %ld %d %d\n", c1(1), c2(2L), c3(1, 5), c4(0));
  printf("%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %ld %d %d %d %d\n", a1(1, 3), a2(1, 10), a3(1, 10), a4(1, 10),
         a5(1, k = 10), a6(1, 6), a7(1, 20), a8(1, 40), a9(1, 4u), a10(1, &gs.m), a11(1, gs.a[1]), a12(1, 10),
         a13(1, 1), a14(1, 10L), a15(1), a16(2L), b1(1, 11), b2(1, 10), d.q(2), d.r('\1', 5));
  return 0;
}
