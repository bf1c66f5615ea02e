// -Xdelayconstp: __builtin_constant_p of an argument without effects is
// not answered when the call is built but left to the optimiser, which
// answers 1 once the value is a known constant there (an argument of an
// inlined call, a variable given a constant), and to the code generator
// without it (1 only for a literal load). Without the control, and for an
// argument with effects, the answer is the built one: 0 for anything
// that is no constant in the source.
// REQUIRES: qemu-ppc64
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -s %t.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xdelayconstp -I%S/../../../e2e/include -s %t.d.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -DPRAGMA -I%S/../../../e2e/include -s %t.p.s %s
// RUN: FileCheck --check-prefix=BUILT --input-file=%t.s %s
// RUN: FileCheck --check-prefix=DELAYED --input-file=%t.d.s %s
// RUN: FileCheck --check-prefix=DELAYED --input-file=%t.p.s %s
// BUILT-LABEL:   .inlined:
// BUILT-NEXT:    addi %r3,0,-2
// DELAYED-LABEL: .inlined:
// DELAYED-NEXT:  addi %r3,0,106
// RUN: for o in "" -O2 -Xdelayconstp "-O2 -Xdelayconstp" "-O3 -Xdelayconstp" "-O2 -DPRAGMA"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s"; done > %t.out
// RUN: FileCheck --check-prefix=OUT --input-file=%t.out %s
// OUT:      plain -2 0 0 1
// OUT-NEXT: plain -2 10 0 1
// OUT-NEXT: plain -2 0 0 1
// OUT-NEXT: plain 106 10 0 1
// OUT-NEXT: plain 106 10 0 1
// OUT-NEXT: plain 106 10 0 1
#include <stdio.h>

static inline int pick(int n) { return __builtin_constant_p(n) ? 100 + n : -1; }

int side(int *p) { return __builtin_constant_p((*p)++); }
int lit(void) { return __builtin_constant_p(12); }

#ifdef PRAGMA
#pragma control delayconstp=1
#endif
int inlined(void) { return pick(7) - 1; }
int local(int x) {
  int k = 5;
  return __builtin_constant_p(k) * 10 + __builtin_constant_p(x);
}

int main(int argc, char **argv) {
  int v = argc;
  printf("plain %d %d %d %d\n", inlined(), local(argc), side(&v), lit());
  return v == argc ? 0 : 1;  // not evaluated
}
