// A counted single-block loop within the size budget (-Xunrollssa) runs
// its body several times per iteration (385), not before round 2; within
// a budget of 100 the 12 trips end as straight-line code (twelve loads,
// no loop). With a budget of 10 the body is too big and the loop stays.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_loops6 -Xunrollssa=100 -tt33,0x11 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_loops6 -Xunrollssa=10 -tt33,0x10 -s %t0.s %s > %t0.out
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
