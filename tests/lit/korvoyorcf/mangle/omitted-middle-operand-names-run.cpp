// The GNU conditional with its middle operand omitted ("t ?: 1") in a
// decltype operand of a function template's signature stopped with
// "mangled names of decltype operands of this form is not available yet".
// The condition's value reused as the middle operand is written as the
// literal 0: "qu" + condition + "Li0E" + third. g++ 12 stops on these
// ("omitted middle operand to '?:' operand cannot be mangled"), so the
// names are checked as written here. The other unit defines the instances
// (explicit instantiations), this one only calls them: the program links
// across the names and runs.
// UNIT: Inputs/omitted-middle-operand-other.cpp
// REQUIRES: qemu-ppc64, powerpc64-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: FileCheck --check-prefix=OUT %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours-other.o %S/Inputs/omitted-middle-operand-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* U \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc64-linux-gnu-nm %t/ours-other.o | sed -n 's/^.* [TW] \(_Z.*\)$/\1/p' | sort -u > %t/ours-other.txt
// RUN: diff %t/ours.txt %t/ours-other.txt
// RUN: FileCheck %s < %t/ours-other.txt
// CHECK: _Z2m1IiEDTqufp_Li0ELi1EET_
// CHECK-NEXT: _Z2m1IlEDTqufp_Li0ELi1EET_
// CHECK-NEXT: _Z2m2IiEDTmlqufp_Li0Eplfp_Li2ELi3EET_
// CHECK-NEXT: _Z2m3IiEDTqufp_qufp0_Li0ELi4ELi5EET_S1_
// CHECK-NEXT: _ZN1Q1mIiEEDTqufp_Li0ELc122EET_
// OUT: 7 9 1 21 4 5 7 z
#include <stdio.h>
#include "Inputs/omitted-middle-operand.h"
int main() {
  printf("%d %ld %d %d %d %d %d %c\n", m1(7), m1(9L), m1(0), m2(7), m3(1, 0), m3(0, 1), m3(1, 7), (char)Q().m(0));
  return 0;
}
