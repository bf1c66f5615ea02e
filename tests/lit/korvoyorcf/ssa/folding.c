// Instruction folding: operations on constants become literals, identities
// copies, a constant left operand moves right; a volatile result stays.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6 -tt33,0x11 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// Level 2 has only the subtract of constants: the multiply stays.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level2 -tt33,0x1 -s %t2.s %s > %t2.out
// RUN: FileCheck --check-prefix=L2 %s < %t2.out
// RUN: FileCheck --check-prefix=L2ASM %s < %t2.s
// Bisection by the step limit stops before the first fold.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6 -Xmax_opts=11 -tt33,0x10 -s %t3.s %s > %t3.out
// RUN: FileCheck --check-prefix=LIMIT %s < %t3.out

int g(int);
int f(int x) {
  int a = 3, b = 4;
  int c = a * b;
  int z = 0;
  return g(c) + (z + x) * 1;
}
// OPT: constant_fold pass 0
// OPT: opt: {{.*}} f/TN{{[0-9]+ *}}/BB1   [103:multiply replaced with constant({{[0-9]+}})]
// OPT: opt: {{.*}} f/TN{{[0-9]+ *}}/BB1   [114:rhs replaced with literal({{[0-9]+}})]
// OPT-NEXT: constant_fold pass 1
// OPT-NEXT: opt: {{.*}} f/TN{{[0-9]+ *}}/BB1   [115:binary op with zero replaced with copy({{[0-9]+}})]
// ASM-LABEL: .f:
// ASM-NOT: mullw
// ASM: addi %r3,0,12
// ASM-NOT: mullw
// ASM: bl .g
// L2: constant_fold pass 0
// L2-NOT: multiply replaced
// L2ASM-LABEL: .f:
// L2ASM: mullw
// LIMIT: [29:redundant instruction deleted
// LIMIT-NOT: [103:

int k(int x) {
  volatile int v = 5;
  return v * 2 - 3;
}
// The volatile is stored and loaded again, not folded to 10.
// ASM-LABEL: .k:
// ASM: stw %r3,48(%sp)
// ASM-NEXT: lwa %r3,48(%sp)
