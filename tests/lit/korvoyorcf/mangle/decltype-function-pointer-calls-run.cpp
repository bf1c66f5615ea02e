// A member template's decltype return type that calls its class template
// instance's function argument: through a pointer with a dependent
// argument the callee is the function's name alone ("cl3incfp_E"), with
// none its external name ("clL_Z...E"); "(*F)(t)" and a reference's call
// take its address ("adL_Z...E"), as g++ spells them (they stopped:
// "mangled names of decltype operands of this form is not available
// yet"). The other unit defines the instances (explicit instantiations),
// this one only calls them: the program links across the names and runs as
// the GNU build does; both units' names are g++'s.
// UNIT: Inputs/function-pointer-calls-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours-other.o %S/Inputs/function-pointer-calls-other.cpp
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref-other.o %S/Inputs/function-pointer-calls-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: powerpc64-linux-gnu-nm %t/ours-other.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours-other.txt
// RUN: powerpc-linux-gnu-nm %t/ref-other.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref-other.txt
// RUN: diff %t/ref-other.txt %t/ours-other.txt
// CHECK: 2 40 7 14 10
#include <stdio.h>
#include "Inputs/function-pointer-calls.h"
int main() {
  printf("%d %d %d %d %d\n", ByPointer<ns::inc>().call(1), ByPointer<twice>().call(20L), ByPointer<ns::inc>().sum(5),
         ByPointer<twice>().deref(7), ByReference<ns::inc>().call(9));
  return 0;
}
