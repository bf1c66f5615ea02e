// decltype operands of function template signatures with string literals
// (plain, concatenated, wide, char16_t, empty; indexed, added to, under
// sizeof; in a member template of a class template) stopped with "mangled
// names of decltype operands of this form is not available yet". A string
// literal is now written as its array type alone ("LA4_KcE"). g++ 12
// writes a braced list of the characters instead ("tlA4_KcLS0_97E...E",
// for wide strings one element per byte, more elements than the array
// has); apart from that form the names are g++'s, which the comparison
// checks with g++'s lists turned into the short form. The other unit
// defines the instances (explicit instantiations), this one only calls
// them: the program links across the names and runs as the GNU build does.
// UNIT: Inputs/string-literal-operands-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck --check-prefix=OUT %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours-other.o %S/Inputs/string-literal-operands-other.cpp
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref-other.o %S/Inputs/string-literal-operands-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sed -E 's/tl(A[0-9]+_K[A-Za-z]+)(LS[0-9A-Z]*_[0-9]+E)*E/L\1E/g' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: powerpc64-linux-gnu-nm %t/ours-other.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours-other.txt
// RUN: powerpc-linux-gnu-nm %t/ref-other.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sed -E 's/tl(A[0-9]+_K[A-Za-z]+)(LS[0-9A-Z]*_[0-9]+E)*E/L\1E/g' | sort -u > %t/ref-other.txt
// RUN: diff %t/ref-other.txt %t/ours-other.txt
// RUN: FileCheck %s < %t/ours-other.txt
// CHECK: _Z2f1IiEDTplmlfp_Lf3fc00000ELd4002000000000000EET_
// CHECK: _Z2s1IiEDTcmfp_LA4_KcEET_
// CHECK: _Z2s2IiEDTplixLA3_KcELi0Efp_ET_
// CHECK: _Z2s3IjEDTplszLA4_KcEfp_ET_
// CHECK: _Z2s4IiEDTplfp_LA3_KwEET_
// CHECK: _Z2s5IlEDTcmfp_LA3_KDsEET_RA3_Kc
// CHECK: _Z2s6IcEDTcmfp_LA1_KcEET_
// CHECK: _ZN1WIiE1mIiEEDTplfp_LA5_KcEET_
// OUT: abc 100 7 y 98 0 yz 5.25
#include <stdio.h>
#include "Inputs/string-literal-operands.h"
int main() {
  printf("%s %d %u %c %d %d %s %g\n", s1(0), s2(3), s3(3u), (char)*s4(1), (int)s5(1L, "xy")[1], (int)sizeof s6('a') - 1,
         W<int>().m(2), f1(2));
  return 0;
}
