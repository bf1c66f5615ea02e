// Block steps of the rounds: a branch on known values becomes a goto (65)
// and the goto chain it leaves is merged into one block (217); a compare
// with a known value takes it as an immediate on the right (62, 220).
// After the rounds, with -Xreorder, the block layout is reported (221).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_loops6 -Xreorder=1 -tt33,0x110 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// Without reordering nothing reports 221.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_loops6 -Xreorder=0 -tt33,0x10 -s %t0.s %s > %t0.out
// RUN: FileCheck --check-prefix=NOREORDER %s < %t0.out

int g(int);

int decided(int x) {
  int k = 3;
  if (k > 5) x = g(x);
  return x + 1;
}
// OPT: decided/     /BB1   [65:constant logif converted to goto(
// OPT: decided/     /BB1   [217:compacting goto bbs(
// OPT: decided/     /BB1   [221:reordering basic blocks(
// ASM-LABEL: .decided:
// ASM-NOT: bl .g
// ASM-NOT: cmpwi
// ASM: .size .decided

int known_rhs(int x) {
  int lim = 100;
  if (x < lim) return g(x);
  return 0;
}
// OPT: known_rhs/     /BB1   [220:make compare use literal(
// ASM-LABEL: .known_rhs:
// ASM: cmpwi 0,%r3,100
// ASM: .size .known_rhs

// NOREORDER-NOT: [221:
