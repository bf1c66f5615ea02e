// Member paths under type-based aliasing (-O2's -Xrelaxalias=2): an access
// to one member of a structure does not touch another member of a
// structure of the same type, so a count the loop reads is loaded once
// before a loop that stores to the array beside it, and an element read
// in a loop that stores the count is loaded once too.  An array reached
// through a pointer member, a member of another structure type, and
// -Xrelaxalias=0 keep the second load.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xrelaxalias=0 -s %t0.s %s
// RUN: FileCheck --check-prefix=RELAX0 %s < %t0.s

typedef struct { int n; unsigned d[64]; unsigned *p; } Big;
typedef struct { int n; unsigned d[64]; } Other;

void scale(Big *x, unsigned m) {
  for (int i = 0; i < x->n; i++) x->d[i] *= m;
}
// ASM-LABEL: .scale:
// ASM: lwa
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM-NOT: lwa
// ASM: bdnz 0, ..L.[[LOOP]]
// RELAX0-LABEL: .scale:
// RELAX0: ..L.[[LOOP:[0-9]+]]:
// RELAX0: lwa
// RELAX0: blt 0, ..L.[[LOOP]]

unsigned count(Big *x, int k, int j) {
  unsigned s = 0;
  for (int i = 0; i < k; i++) {
    x->n = i;
    s += x->d[j];
  }
  return s;
}
// ASM-LABEL: .count:
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM-NOT: lwz
// ASM: bdnz 0, ..L.[[LOOP]]
// RELAX0-LABEL: .count:
// RELAX0: ..L.[[LOOP:[0-9]+]]:
// RELAX0: lwz
// RELAX0: ..L.[[LOOP]]

int pointer_member(Big *x) {
  int a = x->n;
  x->p[0] = 5;
  return a + x->n;
}
// ASM-LABEL: .pointer_member:
// ASM: lwa
// ASM: stw
// ASM: lwa
// ASM: bclr

int other_struct(Big *x, Other *o) {
  int a = x->n;
  o->d[1] = 5;
  return a + x->n;
}
// ASM-LABEL: .other_struct:
// ASM: lwa
// ASM: stw
// ASM: lwa
// ASM: bclr
