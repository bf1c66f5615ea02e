// The SSA optimiser removes copies and recomputations: a copy of a
// single-use computation becomes the computation (227), users read past a
// copy (216), an equal computation is replaced by the one before it (256)
// and what nothing reads goes (29). Without the optimiser the multiply is
// done twice.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level2 -tt33,0x110 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 -s %t0.s %s
// RUN: FileCheck --check-prefix=NOSSA %s < %t0.s

int h(int, int);
int twice(int a, int b) {
  int x = a * b + 1;
  int y = a * b + 1;
  return h(x, y);
}
// OPT: opt: {{ *[0-9]+}} twice/TN{{[0-9]+ *}}/BB1   [227:copy replaced with source instruction({{[0-9]+}})]
// OPT: opt: {{ *[0-9]+}} twice/TN{{[0-9]+ *}}/BB1   [256:common subexpression eliminated({{[0-9]+}})]
// OPT: opt: {{ *[0-9]+}} twice/TN{{[0-9]+ *}}/BB1   [256:common subexpression eliminated({{[0-9]+}})]
// ASM-LABEL: twice:
// ASM: mullw
// ASM-NOT: mullw
// ASM: bl .h
// NOSSA-LABEL: twice:
// NOSSA: mullw
// NOSSA: mullw
// NOSSA: bl .h

// The copy b = a is read past inside the loop and after it, and goes.
int by(int a, int n) {
  int b = a;
  int s = 0;
  while (n-- > 0) s += b;
  return s + b;
}
// OPT: opt: {{.*}} by/TN{{[0-9]+ *}}/BB1   [216:easy copy bypassed({{[0-9]+}})]
// OPT-NEXT: opt: {{.*}} by/TN{{[0-9]+ *}}/BB1   [216:easy copy bypassed({{[0-9]+}})]
// OPT-NEXT: opt: {{.*}} by/TN{{[0-9]+ *}}/BB1   [29:redundant instruction deleted({{[0-9]+}})]

// The same multiply in both arms of an if: the if block dominates both
// and every path below it holds one, so a copy of it moves to the end of
// the if block and both arms read that (256 three times: the move, then
// each arm).
int both(int c, int a, int b) {
  int r;
  if (c) r = (a * b) ^ 5;
  else r = (a * b) + 9;
  return r;
}
// OPT-COUNT-3: opt: {{.*}} both/TN{{.*}}[256:common subexpression eliminated
// ASM-LABEL: both:
// ASM: mullw
// ASM-NEXT: cmpwi
// ASM-NOT: mullw
// ASM: bclr
// NOSSA-LABEL: both:
// NOSSA: mullw
// NOSSA: mullw

// r is the same sum in both arms: the join computes it once (215) and the
// arms' definitions go (29).
int g(int);
int same(int c, int a, int b) {
  int r;
  if (c) { g(1); r = a + b; } else { g(2); r = a + b; }
  return r * 3;
}
// OPT: opt: {{.*}} same/TN{{.*}}[215:delete unary phi node
// OPT: opt: {{.*}} same/TN{{.*}}[29:redundant instruction deleted
// OPT: opt: {{.*}} same/TN{{.*}}[29:redundant instruction deleted
// The sum once, then r * 3 as r + 2r.
// ASM-LABEL: same:
// ASM: add %r{{[0-9]+}},%r{{[0-9]+}},%r{{[0-9]+}}
// ASM-NOT: add %r
// ASM: add %r[[TWICE:[0-9]+]],%r[[R:[0-9]+]],%r[[R]]
// ASM-NEXT: add %r{{[0-9]+}},%r[[R]],%r[[TWICE]]
// ASM-NOT: add %r
// ASM: bclr
