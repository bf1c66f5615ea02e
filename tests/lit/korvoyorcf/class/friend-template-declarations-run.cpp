// A function template's declaration outside the class that befriends it
// may name the class's private members (a parameter type, the return
// type): "template <class T> B::I u(T, B::I)" after "template
// <class T> friend I u(T, I);" was refused ("is inaccessible"). So may the
// out-of-class definition of a member function, or member function
// template, that a class befriends ("int A::g(C::I)" after "friend int
// A::g(int);"): its declarator was checked with its class's access only.
// The other unit defines them and instantiates the templates; this one
// calls them: the program links across the names and runs as the GNU
// build does; both units' names are g++'s.
// UNIT: Inputs/friend-template-declarations-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -I%S/../../../e2e/include -w -s %t/ours.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours-other.o %S/Inputs/friend-template-declarations-other.cpp
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref-other.o %S/Inputs/friend-template-declarations-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: powerpc64-linux-gnu-nm %t/ours-other.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\(_Z.*\)$/\1/p' | sort -u > %t/ours-other.txt
// RUN: powerpc-linux-gnu-nm %t/ref-other.o | sed -n 's/^.* [A-Za-z] \(_Z.*\)$/\1/p' | sort -u > %t/ref-other.txt
// RUN: diff %t/ref-other.txt %t/ours-other.txt
// CHECK: 7 67 40 6 300 4
#include <stdio.h>
#include "Inputs/friend-template-declarations.h"
int main() {
  A a;
  A::N n;
  printf("%d %d %d %d %d %d\n", u(3, 4), u('A', 2), a.f(8, 5), a.f(3.5, 2), a.g(3), n.h(5));
  return 0;
}
