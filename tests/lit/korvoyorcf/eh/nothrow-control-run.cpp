// Control nothrow names routines (by assembly name) whose calls throw
// nothing: a call of one is in no call site of the exception table, and a
// routine whose calls all are such throws nothing either, so that its own
// calls need none. On the command line (added to the default list) and by
// "#pragma control". The program throws through the other calls and gives
// g++'s results at -O0 and -O2 with the control set.
// EXCEPTIONS
// UNIT: Inputs/nothrow-callees.cpp
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+exceptions --c++11 --implicit_noexcept -O2 -I%S/../../../e2e/include -s dflt.s %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+exceptions --c++11 --implicit_noexcept -O2 -I%S/../../../e2e/include -Xnothrow+=note+_Z5counti -s named.s %s
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+exceptions --c++11 --implicit_noexcept -O2 -I%S/../../../e2e/include -DPRAGMA -s pragma.s %s
// RUN: for f in dflt named pragma; do echo "$f:"; awk '/^\.[a-z_0-9A-Z]+:$/ {r=$0} /^\t\.\$asserteq\t\.\.LEH/ {print r}' $f.s | sort | uniq -c; done > regions.out
// RUN: FileCheck --check-prefix=REGIONS --input-file=regions.out %s
// REGIONS:      dflt:
// REGIONS-NEXT:   6 ._Z4bothv:
// REGIONS-NEXT:   2 ._Z5guardv:
// REGIONS-NEXT:   2 ._Z5notesv:
// REGIONS-NEXT:   2 ._Z7wrappedv:
// REGIONS-NEXT:   2 .main:
// REGIONS-NEXT: named:
// REGIONS-NEXT:   4 ._Z4bothv:
// REGIONS-NEXT:   2 .main:
// REGIONS-NEXT: pragma:
// REGIONS-NEXT:   4 ._Z4bothv:
// REGIONS-NEXT:   2 .main:
// REGIONS-EMPTY:
// RUN: sh -c "KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s; echo status \$?" > run0.out
// RUN: sh -c "KORVO_E2E_CFLAGS='-O2 -Xnothrow+=note+_Z5counti' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s; echo status \$?" > run2.out
// RUN: sh -c "KORVO_E2E_CFLAGS='-O2 -DPRAGMA' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s; echo status \$?" > runp.out
// RUN: cat run0.out run2.out runp.out | FileCheck %s
// g++'s output (tests/e2e/run-ref.sh), three times:
// CHECK:      guard: 2 1 wrapped: 11 both: caught 7, 21 22 23 24 sum 21{{$}}
// CHECK-NEXT: status 0
// CHECK-NEXT: guard: 2 1 wrapped: 11 both: caught 7, 21 22 23 24 sum 21{{$}}
// CHECK-NEXT: status 0
// CHECK-NEXT: guard: 2 1 wrapped: 11 both: caught 7, 21 22 23 24 sum 21{{$}}
// CHECK-NEXT: status 0
#ifdef PRAGMA
#pragma control nothrow+=note+_Z5counti
#endif
#include <stdio.h>

extern int total;
extern "C" void note(int v);
void count(int v);
void thrower(int v);

struct Tally {
  int v;
  ~Tally() { printf(" %d", v); }
};

// Only named calls: no call site once they are named.
void guard() {
  Tally a = {1}, b = {2};
  note(3);
  count(4);
}
// Calls only named routines.
void notes() {
  note(5);
  count(6);
}
// Calls only a routine whose calls are named.
int wrapped() {
  Tally a = {11};
  notes();
  return total;
}
// A throwing call keeps its landing pad.
void both() {
  Tally a = {24}, b = {23};
  note(1);
  try {
    thrower(7);
  } catch (int e) {
    printf(" caught %d,", e);
  }
  Tally c = {22}, d = {21};
  count(2);
}

int main() {
  printf("guard:");
  guard();
  printf(" wrapped:");
  wrapped();
  printf(" both:");
  both();
  printf(" sum %d\n", total);
  return 0;
}
