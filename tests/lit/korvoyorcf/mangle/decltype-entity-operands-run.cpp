// decltype operands of function template signatures that name an entity
// where the template is declared: a variable of the unit or of a
// namespace, a static data member (its address too), a function not
// called (its address too), an enumerator of a namespace, of a class's
// unnamed enumeration or of a scoped enumeration. A variable named alone
// stopped with "mangled names of decltype operands of this form is not
// available yet"; a qualified one was spelled as its name alone ("1j",
// "sr1S2sm"), a function not called as its name ("1g"), an enumerator as
// its name ("2e1"): names g++'s objects neither define nor call. Now the
// entity is "L_Z" + its name + "E" ("L_ZN1n1jEE", the internal "L_ZL2svE",
// "L_Z1giE"), an enumerator its value ("LN1n1EE3E"), as g++ spells them.
// The other unit defines the instances (explicit instantiations), this
// one only calls them: the program links across the names and runs as the
// GNU build does; both units' names are g++'s.
// UNIT: Inputs/decltype-entity-operands-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck --check-prefix=OUT %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours-other.o %S/Inputs/decltype-entity-operands-other.cpp
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref-other.o %S/Inputs/decltype-entity-operands-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: powerpc64-linux-gnu-nm %t/ours-other.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours-other.txt
// RUN: powerpc-linux-gnu-nm %t/ref-other.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref-other.txt
// RUN: diff %t/ref-other.txt %t/ours-other.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _Z2v1IiEDTcmfp_L_Z2gvEET_
// CHECK: _Z2v2IiEDTplfp_L_ZL2svEET_
// CHECK: _Z2v3IlEDTplfp_L_ZN1n2nvEEET_
// CHECK: _Z2v4IiEDTplfp_LN1n1EE3EET_
// CHECK: _Z2v5IiEDTplfp_L_ZN1S2smEEET_
// CHECK: _Z2v6IiEDTplfp_LN1SUt_E7EET_
// CHECK: _Z2v7IiEDTplfp_adL_Z2gvEET_
// CHECK: _Z2v8IcEDTcmfp_L_Z1giEET_
// CHECK: _Z2v9IiEDTcmfp_adL_ZN1S1fEiEET_
// CHECK: _Z3v10IiEDTcmfp_L2EC2EET_
// CHECK: _Z3v11IiEDTcmfp_adL_ZN1S2smEEET_
// CHECK: _Z3v12IiEDTplfp_LN1n1EE3EET_
// CHECK: _Z3v13IjEDTplfp_szL_Z2gvEET_
// OUT: 10 6 21 4 31 8 1 53 42 2 1 4 5 5
#include <stdio.h>
#include "Inputs/decltype-entity-operands.h"
int main() {
  printf("%d %d %ld %d %d %d %d %d %d %d %d %d %u %d\n", v1(0), v2(1), v3(1L), v4(1), v5(1), v6(1), (int)(v7(1) - &gv),
         v8('a')(3), v9(0)(2), (int)v10(0), *v11(0) == S::sm, v12(1), v13(1u), sv);
  return 0;
}
