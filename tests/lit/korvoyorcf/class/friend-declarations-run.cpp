// A class's friend function is its friend in its own declaration too: the
// private members a friend's out-of-class declaration names (its return
// type, decltype operands, parameter types) are accessible there, for
// functions and function template instances alike (they were rejected,
// "is inaccessible"). The other unit defines the friends and the
// instances (explicit instantiations), with "decltype(throw u, 1)" (a
// throw expression's type, void, is the comma's left operand); this one
// only calls them: the program links across the names and runs as the GNU
// build does; both units' names are g++'s. An enclosing class's static
// member called unqualified there ("decltype(k(t))", in a friend and in a
// member template) is spelled by its external name, as g++ does (it
// stopped: "mangled names of decltype operands of this form is not
// available yet").
// EXCEPTIONS
// UNIT: Inputs/friend-declarations-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+exceptions --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+exceptions --c++11 -w -s %t/ours-other.o %S/Inputs/friend-declarations-other.cpp
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref-other.o %S/Inputs/friend-declarations-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: powerpc64-linux-gnu-nm %t/ours-other.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours-other.txt
// RUN: powerpc-linux-gnu-nm %t/ref-other.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref-other.txt
// RUN: diff %t/ref-other.txt %t/ours-other.txt
// CHECK: 3 66 105 68 2 3 6 9
#include <stdio.h>
#include "Inputs/friend-declarations.h"
int main() {
  printf("%d %d %d %d %d %d %d %d\n", f(2), f('A'), g(4), h(4), thrown(7), thrown(0L), S().m(7), unqualified(2, (A*)0));
  return 0;
}
