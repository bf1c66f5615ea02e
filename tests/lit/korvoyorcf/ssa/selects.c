// A branch whose arms only choose the values of the join's phis becomes
// selects (384) when -Xbranchless allows: 2 for every such branch, 1 only
// for a branch the IR builder made for a conditional expression (or a
// conditional assignment it turned into one), 0 (the default) never.
// Integer selects are expanded without a branch; floating ones need
// -Xfastmath and use fsel.
// RUN: %korvoyorcf -O2 -Xbranchless=2 -tt33,0x10 -s %t2.s %s > %t2.out
// RUN: FileCheck --check-prefixes=OPT2,OPT12 %s < %t2.out
// RUN: FileCheck --check-prefix=ASM %s < %t2.s
// RUN: %korvoyorcf -O2 -Xbranchless=1 -tt33,0x10 -s %t1.s %s > %t1.out
// RUN: FileCheck --check-prefixes=OPT1,OPT12 %s < %t1.out
// RUN: %korvoyorcf -O2 -tt33,0x10 -s %t0.s %s > %t0.out
// RUN: FileCheck --check-prefix=OPT0 %s < %t0.out
// RUN: %korvoyorcf -O2 -Xbranchless=2 -Xfastmath -tt33,0x10 -s %tf.s %s > %tf.out
// RUN: FileCheck --check-prefix=FAST %s < %tf.out
// RUN: FileCheck --check-prefix=FASTASM %s < %tf.s
// OPT0-NOT: [384:

int cond_expr(int a, int b, int x, int y) { return a < b ? x : y; }
// OPT12: cond_expr{{.*}}[384:optimise_select_bb
// ASM-LABEL: cond_expriiii:
// ASM-NOT: bc
// ASM: subf
// ASM-NEXT: sradi {{.*}},63
// ASM-NOT: bc
// ASM: bclr

// Sets 1 when a < b: the select of the literals 1 and 0 is the
// difference's sign bit.
int is_less(int a, int b) {
  int r = 0;
  if (a < b) r = 1;
  return r;
}
// ASM-LABEL: is_lessii:
// ASM-NOT: bc
// ASM: srdi {{.*}},63
// ASM-NEXT: bclr

// Equal words: the count of leading zeros of the difference's low word.
// Two literal values: their difference is a literal too.
int equal(int a, int b) { return a == b ? 9 : 5; }
// ASM-LABEL: equalii:
// ASM: cntlzw
// ASM-NEXT: sldi {{.*}},58
// ASM-NEXT: sradi
// ASM-NOT: {{subf|bc}}
// ASM: addi {{.*}},5
// ASM-NEXT: bclr

// Several values from one test, no conditional expression: only at 2.
int six(int a, int b) {
  int p = 1, q = 2, r = 3, s = 4, t = 5, u = 6;
  if (a < b) { p = a; q = b; r = a + 1; s = b + 1; t = a + 2; u = b + 2; }
  return p + q * 2 + r * 3 + s * 5 + t * 7 + u * 11;
}
// OPT2: sixii{{.*}}[384:optimise_select_bb
// OPT1-NOT: sixii{{.*}}[384:
// The six selects share one mask.
// ASM-LABEL: sixii:
// ASM: sradi
// ASM-NOT: {{sradi|bc}}
// ASM: bclr

// Seven values chosen: more than a select step takes.
int seven(int a, int b) {
  int p = 1, q = 2, r = 3, s = 4, t = 5, u = 6, v = 7;
  if (a < b) { p = a; q = b; r = a + 1; s = b + 1; t = a + 2; u = b + 2; v = a + 3; }
  return p + q * 2 + r * 3 + s * 5 + t * 7 + u * 11 + v * 13;
}
// OPT12-NOT: sevenii{{.*}}[384:

// An arm that divides may trap: it keeps its branch.
int guarded(int a, int b) { return b != 0 ? a / b : -1; }
// OPT12-NOT: guardedii{{.*}}[384:
// ASM-LABEL: guardedii:
// ASM: bc

// Floating values: only under -Xfastmath (a NaN makes fsel choose wrong).
float fmin2(int i, int j) {
  float a = i * 0.5f, b = j * 0.5f;
  return a < b ? a : b;
}
// OPT12-NOT: fmin2ii{{.*}}[384:
// FAST: fmin2ii{{.*}}[384:optimise_select_bb
// FASTASM-LABEL: fmin2ii:
// FASTASM: fsub
// FASTASM-NEXT: fsel
