// A counted single-block loop within the size budget (-Xunrollssa) runs
// its body several times per iteration (385), not before round 2: 12 trips
// become 3 of four bodies each, one bdnz loop of count 3. With the
// default budget the body is too big and the loop stays as it is.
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
// ASM: addi [[C:%r[0-9]+]],0,3
// ASM-COUNT-4: lwa
// ASM-NOT: lwa
// ASM: bdnz
// SMALL-NOT: [385:
