// decltype operands of function template signatures with an operator over
// operands that name no parameter ("gs[1] + t", "(gs + gt).m + t",
// "(ea | eb) + t"): g++ names the operator function the operator calls,
// as a call ("cldtL_Z2gsEL_ZN1SixEiELi1EE", a function that is no member
// as the callee, "clL_Zor1ES0_ELS0_1ELS0_2EE"); ours wrote the operator
// ("ixL_Z2gsELi1E"), a name g++'s objects neither define nor call. A
// built-in operator stays an operator. An overloaded function returning a
// reference ("ov(1) + t") was spelled by its name where g++ spells the
// function picked ("clL_Z2oviELi1EE").
// An operator function of a cast of a parameter ("static_cast<const
// S&>(t)[1]", g++'s "cldtscRK1Sfp_L_ZNK1SixEiELi1EE") is not covered: it
// stops with a message instead of the operator's name.
// The other unit defines the instances (explicit instantiations), this one
// only calls them: the program links across the names and runs as the GNU
// build does; both units' names are g++'s.
// UNIT: Inputs/overloaded-operator-operands-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck --check-prefix=OUT %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours-other.o %S/Inputs/overloaded-operator-operands-other.cpp
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref-other.o %S/Inputs/overloaded-operator-operands-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-mo-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-mo-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: powerpc64-linux-gnu-nm %t/ours-other.o | sed -n 's/^.* [A-Za-mo-z] \.\{0,1\}\(_Z.*\)$/\1/p' | grep -v static_initialization | sort -u > %t/ours-other.txt
// RUN: powerpc-linux-gnu-nm %t/ref-other.o | sed -n 's/^.* [A-Za-mo-z] \(_Z.*\)$/\1/p' | grep -v static_initialization | sort -u > %t/ref-other.txt
// RUN: diff %t/ref-other.txt %t/ours-other.txt
// RUN: FileCheck %s < %t/ours.txt
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/cast.o %S/Inputs/overloaded-operator-on-cast.cpp 2>&1 | FileCheck --check-prefix=STOP %s
// STOP: overloaded-operator-on-cast.cpp(6): korvoyorcf: mangled names of decltype operands of this form is not available yet
// CHECK: _Z2z1IiEDTplclL_ZplRK1SiEL_Z2gsELi1EEfp_ET_
// CHECK: _Z2z7IiEDTplcldtL_Z2gsEL_ZN1SixEiELi1EEfp_ET_
// CHECK: _Z2z8IiEDTplclL_Zor1ES0_ELS0_1ELS0_2EEfp_ET_
// CHECK: _Z2z9IiEDTpldtcldtL_Z2gsEL_ZNK1SplERKS0_EL_Z2gtEE1mfp_ET_
// CHECK: _Z3z10IiEDTplpldtL_Z2gsE1mLi1Efp_ET_
// CHECK: _Z3z12IiEDTplclL_Z2oviELi1EEfp_ET_
// OUT: 12 12 -11 1 2 12 23 4 32 13 3 9
#include <stdio.h>
#include "Inputs/overloaded-operator-operands.h"
int main() {
  // In order, one at a time: several change gs.
  int (*const calls[])(int) = {z1, z2, z3, z4, z5, z6, z7, z8, z9, z10, z11, z12};
  const int args[] = {1, 1, 0, 1, 1, 0, 11, 1, 0, 0, 0, 1};
  for (int i = 0; i < 12; ++i) printf("%d ", calls[i](args[i]));
  printf("\n");
  return 0;
}
