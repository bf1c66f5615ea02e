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

// A goto back to a loop header that only tests takes the test (332): the
// loop tests at its bottom, one branch per trip; it gets a block before it
// and one after it and becomes a count-register loop (61, 379).
int top_tested(int *a, int n) {
  int i = 0, s = 0;
top:
  if (i >= n) goto out;
  s += a[i];
  i++;
  goto top;
out:
  return s;
}
// OPT: top_tested/     /BB{{[0-9]+ *}}[332:loop_back_edge_specialised(
// ASM-LABEL: .top_tested:
// ASM: mtctr
// ASM: bdnz
// ASM-NOT: b ..L
// ASM: .size .top_tested

// Both arms adding 1 to different values into one variable: one add of
// the arms' values at the join (314).
int one_add(int c, int x, int y) {
  int r;
  if (c) r = x + 1;
  else r = y + 1;
  return r * 3;
}
// OPT: one_add/TN{{[0-9]+ *}}/BB{{[0-9]+ *}}[314:merged_duplicate_phi_kids_instructions(
// ASM-LABEL: .one_add:
// ASM-COUNT-1: ,1{{$}}
// ASM-NOT: ,1{{$}}
// ASM: .size .one_add
