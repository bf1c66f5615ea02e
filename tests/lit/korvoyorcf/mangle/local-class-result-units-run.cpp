// Two units call inline functions whose result type is their own local
// class or closure: each unit defines the functions weak under one name,
// so the program has one of each and one of their static locals, as the
// GNU build has (the functions were the unit's own: each unit counted on
// its own copy, "1 1 2" for "1 2 3").
// UNIT: Inputs/local-class-result-other.cpp
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-g++ -std=c++14 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s %S/Inputs/local-class-result-other.cpp
// RUN: sh -c 'qemu-ppc %t/ref; echo "exit $?"' > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS=--c++14 %S/../../../e2e/run-c.sh %s; echo "exit $?"' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: 1 1 2 424 3 3 6 4
// CHECK: exit 0
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 -w -I%S/../../../e2e/include -s %t/main.o %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 -w -I%S/../../../e2e/include -s %t/other.o %S/Inputs/local-class-result-other.cpp
// RUN: powerpc64-linux-gnu-nm %t/main.o %t/other.o | sed -n 's/^[0-9a-f]* \([A-Za-z]\) \(_Z.*\(next_ticket\|make_counter\|count_args\).*\)/\1 \2/p' | sort | uniq -c > %t/defs
// RUN: FileCheck --check-prefix=DEFS %s < %t/defs
// Each unit defines them and their statics weak (none local to a unit).
// RUN: awk '$2 != "W" && $2 != "V" { bad = 1 } END { exit bad }' %t/defs
// DEFS: 2 V _ZZ11next_ticketvE7counter
// DEFS: 2 V _ZZZ10count_argsvENKUlDpT_E_clIJidEEEDTsZfp_ES0_E4seen
// DEFS: 2 V _ZZZ12make_countervENKUlvE_clEvE5calls
// DEFS: 2 W _Z10count_argsv
// DEFS: 2 W _Z11next_ticketv
// DEFS: 2 W _Z12make_counterv
// DEFS: 2 W _ZZ10count_argsvENKUlDpT_E_clIJidEEEDTsZfp_ES0_
// DEFS: 1 W _ZZ11next_ticketvENK6Ticket5twiceEv
// DEFS: 2 W _ZZ12make_countervENKUlvE_clEv
#include "Inputs/local-class-result.h"
int main() {
  int a = next_ticket().number;
  int c1 = make_counter()();
  int n1 = count_args();
  int b = other_unit();
  int c = next_ticket().number;
  int c2 = make_counter()();
  int n2 = count_args();
  printf("%d %d %d %d %d %d %d %d\n", a, c1, n1, b, c, c2, n2, (int)sizeof(next_ticket()));
  return 0;
}
