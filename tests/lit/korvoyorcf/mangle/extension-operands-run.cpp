// "__extension__ x" in a decltype operand of a function template's
// signature stopped with "mangled names of decltype operands of this form
// is not available yet". g++ writes the operand without the keyword (and
// without its parentheses): "DTfp_E", "DTplfp_Li1EE"; and takes
// "__extension__ x" for no id-expression: decltype gives x's lvalue type
// (int&), where it gave int.
// The other unit defines the instances (explicit instantiations), this
// one only calls them: the program links across the names and runs as the
// GNU build does; both units' names are g++'s.
// UNIT: Inputs/extension-operands-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck --check-prefix=OUT %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours-other.o %S/Inputs/extension-operands-other.cpp
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref-other.o %S/Inputs/extension-operands-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: powerpc64-linux-gnu-nm %t/ours-other.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours-other.txt
// RUN: powerpc-linux-gnu-nm %t/ref-other.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref-other.txt
// RUN: diff %t/ref-other.txt %t/ours-other.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _Z2e1IiEDTfp_ERT_
// CHECK: _Z2e2IlEDTplfp_Li1EET_
// CHECK: _Z2e3IiEDTngfp_ET_
// CHECK: _Z2e4IcEDTcmfp_L_Z2gvEET_
// OUT: 5 8 -3 41
#include <stdio.h>
#include "Inputs/extension-operands.h"
int main() {
  int v = 1;
  e1(v) = 5;
  e4('a') += 1;
  printf("%d %ld %d %d\n", v, e2(7L), e3(3), gv);
  return 0;
}
