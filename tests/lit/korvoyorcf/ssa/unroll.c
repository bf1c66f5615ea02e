// A counted single-block loop within the size budget (-Xunrollssa) runs
// its body several times per iteration (385), not before round 2; within
// a budget of 100 the 12 trips end as straight-line code (twelve loads,
// no loop). With a budget of 8 the body is too big and the loop stays.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_loops6 -Xunrollssa=100 -tt33,0x11 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_loops6 -Xunrollssa=8 -tt33,0x10 -s %t0.s %s > %t0.out
// RUN: FileCheck --check-prefix=SMALL %s < %t0.out

int sum(int *a) {
  int s = 0;
  for (int i = 0; i < 12; i++) s += a[i];
  return s;
}
// OPT: sum PASS 2/12
// OPT: sum/     /BB{{[0-9]+}}   [385:fixed_iteration_loop_unrolled(
// ASM-LABEL: .sum:
// ASM-COUNT-12: lwa
// ASM-NOT: lwa
// ASM-NOT: bdnz
// ASM: .size .sum
// SMALL-NOT: [385:

// A loop whose count is not known is unrolled by two with both exit tests
// kept (386), not before round 4, within -Xunrollvar: the string walk
// loads two bytes per trip and tests each (a third load is the test
// before the loop).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_loops6 -Xunrollvar=16 -tt33,0x11 -s %t2.s %s > %t2.out
// RUN: FileCheck --check-prefix=VAR %s < %t2.out
// RUN: FileCheck --check-prefix=VARASM %s < %t2.s
int len(const char *s) {
  int n = 0;
  while (s[n]) n++;
  return n;
}
// VAR: delaying to pass 4
// VAR: len PASS 4/12
// VAR: len/     /BB{{[0-9]+}}   [386:variable_iteration_loop_unrolled(
// VARASM-LABEL: .len:
// VARASM-COUNT-3: lbz
// VARASM-NOT: lbz
// VARASM: .size .len
// SMALL-NOT: [386:
