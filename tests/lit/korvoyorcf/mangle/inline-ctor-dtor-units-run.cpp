// Two units make the same inline constructors and destructors (a class
// with a virtual base, a class template instance): each unit defines them
// weak, so the program links with one definition of each and runs as the
// GNU build does (the second unit at -O2). g++ puts C1 with C2 (D1 with
// D2) in one section group named after "C5" ("D5"); these objects have no
// section groups, and weak definitions give the same one-definition link.
// UNIT: Inputs/inline-ctor-dtor-other.cpp -O2
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -s %t/main.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -O2 -s %t/other.o %S/Inputs/inline-ctor-dtor-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/main.o %t/other.o | sed -n 's/^[0-9a-f]* \([A-Za-z]\) \(_ZN\(1K\|3BoxIsE\)[CD][0-9].*\)/\1 \2/p' | sort | uniq -c > %t/defs
// RUN: FileCheck --check-prefix=DEFS %s < %t/defs
// CHECK: K 1
// CHECK: Box 5
// CHECK: ~K 4
// CHECK: ~Box 3
// CHECK: ~K 1
// Every constructor and destructor variant either unit defines, each
// unit defines weak.
// RUN: awk '$1 != 2 || $2 != "W" { bad = 1 } END { exit bad }' %t/defs
// DEFS: 2 W _ZN1KC1Ei
// DEFS: 2 W _ZN1KD0Ev
// DEFS: 2 W _ZN1KD1Ev
// DEFS: 2 W _ZN3BoxIsEC1Es
// DEFS: 2 W _ZN3BoxIsEC2Es
// DEFS: 2 W _ZN3BoxIsED1Ev
// DEFS: 2 W _ZN3BoxIsED2Ev
#include "Inputs/inline-ctor-dtor.h"
int main() {
  K k(1);
  Box<short> b(5);
  int r = other_unit();
  printf("%d\n", r);
  return 0;
}
