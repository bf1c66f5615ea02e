// Single-block loops with a countable iterator become count-down loops in
// the rounds (constant count 64, guarded variable count 61, one trip 63)
// and count-register loops after them (379): mtctr before the loop (a
// constant count loaded whole, no extension) and bdnz closing it. A loop
// with a call keeps its compare (the count register is not saved across
// calls); a loop whose sum nothing reads runs no more (66).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_loops6 -tt33,0x119 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// Without the step's transformations the loops keep their compares.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6 -s %t0.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t0.s

int g(int);

int fixed(int *a) {
  int s = 0;
  for (int i = 0; i < 100; i += 3) s += a[i];
  return s;
}
// OPT-LABEL: fixed: -tt33=
// OPT: LOOP1: loop with iterator i = 0; do { i += 3; } while( i < 100 );..  34 iterations
// OPT: fixed/     /BB{{[0-9]+}}   [64:fixed iteration loop converted to bdnz(
// OPT: fixed/     /BB{{[0-9]+}}   [379:late_bdnz_generation(
// ASM-LABEL: .fixed:
// ASM: addi [[C:%r[0-9]+]],0,34
// ASM-NEXT: mtctr [[C]]
// ASM: bdnz
// ASM-NOT: cmpwi
// ASM: .size .fixed
// OFF-LABEL: .fixed:
// OFF-NOT: mtctr
// OFF: cmpwi
// OFF: .size .fixed

int guarded(int *a, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i];
  return s;
}
// OPT-LABEL: guarded: -tt33=
// OPT: guarded/     /BB{{[0-9]+}}   [61:variable iteration loop converted to bdnz(
// OPT: guarded/     /BB{{[0-9]+}}   [379:late_bdnz_generation(
// ASM-LABEL: .guarded:
// ASM: mtctr
// ASM: bdnz
// ASM: .size .guarded

int once(int *a) {
  int s = 0;
  for (int i = 5; i < 6; i++) s += a[i];
  return s;
}
// OPT-LABEL: once: -tt33=
// OPT: once/     /BB{{[0-9]+}}   [63:single iteration loop unrolled(
// ASM-LABEL: .once:
// ASM-NOT: bdnz
// ASM-NOT: cmpwi
// ASM: .size .once

int calls(int n) {
  int s = 0;
  for (int i = 0; i < 10; i++) s += g(i);
  return s;
}
// OPT-LABEL: calls: -tt33=
// OPT-NOT: [379:late_bdnz_generation
// ASM-LABEL: .calls:
// ASM-NOT: mtctr
// ASM: .size .calls

int unread(int n) {
  int s = 0;
  for (int i = 0; i < 1000; i++) s += i;
  return n;
}
// OPT-LABEL: unread: -tt33=
// OPT: unread/     /BB{{[0-9]+}}   [64:fixed iteration loop converted to bdnz(
// OPT: unread/     /BB{{[0-9]+}}   [66:empty loop(
// OPT-NOT: [379:
// ASM-LABEL: .unread:
// ASM-NOT: bdnz
// ASM: .size .unread

// After a counted loop its iterator's last value is computed from the
// count (161): the return needs no value from the loop.
int result(int *a) {
  int i;
  for (i = 3; i < 100; i += 3) a[i] = i;
  return i;
}
// OPT-LABEL: result: -tt33=
// OPT: result/TN{{[0-9]+}}/BB{{[0-9]+}}   [161:Iterated variable result hoisted(
// ASM-LABEL: .result:
// ASM: bdnz
// ASM-NEXT: addi %r3,0,102
