// Block layout after the rounds under -Xreorder=2: chains follow the
// heavier successor, a call weighing less than no code, so the arm with
// the call leaves the loop's straight line and goes after the latch.
// Under -Xreorder=0 the layout stays as written.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_loops6 -Xreorder=2 -tt33,0x1 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=TRACE %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_loops6 -Xreorder=0 -s %t0.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t0.s

int g(int);
int f(int *a, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    if (a[i] > 5) s += g(a[i]);
    else s -= 1;
  }
  return s;
}
// TRACE: calc_block_order f
// ASM-LABEL: .f:
// ASM: cmpwi 0,{{%r[0-9]+}},5
// ASM-NEXT: bgt
// ASM: blt
// ASM: bl .g
// ASM: .size .f
// OFF-LABEL: .f:
// OFF: bl .g
// OFF: blt
// OFF: .size .f
