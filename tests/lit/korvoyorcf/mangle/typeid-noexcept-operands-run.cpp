// decltype operands of function template signatures with typeid (of a
// type and of an expression, a member of its result called) and noexcept
// stopped with "mangled names of decltype operands of this form is not
// available yet"; they are now "ti" + type, "te" + expression and "nx" +
// expression. A pointer to a member of a class no parameter names ("&S::m"
// after ".*" or "->*") is the member's name, "adL_ZN1S1mEE". g++ 12 names
// none of these ("sorry, unimplemented: mangling typeid_expr",
// "noexcept_expr", "offset_ref"), so both units are ours: the other unit
// defines the instances (explicit instantiations), this one only calls
// them, and the program links across the names.
// UNIT: Inputs/typeid-noexcept-operands-other.cpp
// REQUIRES: qemu-ppc64, powerpc64-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: FileCheck --check-prefix=OUT %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -I%S/../../../e2e/include -w -s %t/ours-other.o %S/Inputs/typeid-noexcept-operands-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* U \.\{0,1\}\(_Z.*DT.*\)$/\1/p' | sort -u > %t/called.txt
// RUN: powerpc64-linux-gnu-nm %t/ours-other.o | sed -n 's/^.* W \(_Z.*DT.*\)$/\1/p' | sort -u > %t/defined.txt
// RUN: diff %t/called.txt %t/defined.txt
// RUN: FileCheck %s < %t/defined.txt
// CHECK: _Z2m1I1SEDTdsfp_adL_ZNS0_1mEEET_
// CHECK: _Z2m2I1SEDTclpmfp_adL_ZNKS0_1fEvEEEPT_
// CHECK: _Z2t1IiEDTtiT_ES0_
// CHECK: _Z2t2IlEDTtefp_ET_
// CHECK: _Z2t3IcEDTcldttefp_4nameEET_
// CHECK: _Z2x1IiEDTnxfp_ET_
// CHECK: _Z2x2IiEDTplnxplfp_Li1Efp_ET_
// CHECK: _ZN1HIiE1hIcEEDTeqtiitefp_ET_
// CHECK: _ZN1HIiE1hIiEEDTeqtiitefp_ET_
// OUT: 1 1 1 1 3 7 8 1 0
#include <stdio.h>
#include <string.h>
#include "Inputs/typeid-noexcept-operands.h"
int main() {
  S s = {7};
  printf("%d %d %d %d %d %d %d %d %d\n", t1(0) == typeid(int), t2(0L) == typeid(long), strcmp(t3('a'), typeid(char).name()) == 0,
         (int)x1(0), x2(2), m1(s), m2(&s), (int)H<int>().h(1), (int)H<int>().h('c'));
  return 0;
}
