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
