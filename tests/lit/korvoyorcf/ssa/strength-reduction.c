// Strength reduction: the product of a counter and an invariant becomes a
// value of its own, computed once before the loop and stepped by the
// invariant (327); a shift of the counter likewise, stepped by a literal
// (328); an add of an invariant (329). Disabled, the multiply stays in the
// loop. An int counter is extended to 64 bits on every step; the extension
// goes when no user reads the upper word (122), or, with
// -Xassumecorrectsign, when the user says that the counter never wraps: the
// counter keeps its start's sign extension (18, and the product is then
// reduced), or, with that removal disabled, by strength reduction (333).
// The graph checks are on.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6 -tt33,0x110 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6+327 -s %t2.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6+122 -Xassumecorrectsign=2 -tt33,0x110 -s %t3.s %s > %t3.out
// RUN: FileCheck --check-prefix=SIGN %s < %t3.out
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6+122+18 -Xassumecorrectsign=2 -tt33,0x110 -s %t4.s %s > %t4.out
// RUN: FileCheck --check-prefix=SIGNSR %s < %t4.out

long long scaled(long long n, long long k) {
  long long s = 0;
  for (long long i = 0; i < n; i++) s += i * k;
  return s;
}
// OPT: opt: {{ *[0-9]+}} scaled/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [327:new_strength_reduced_multiply({{[0-9]+}})]
// ASM-LABEL: .scaled:
// ASM:      mulld [[P:%r[0-9]+]],{{%r[0-9]+}},%r4
// ASM-NEXT: ..L.[[LOOP:[0-9]+]]:
// ASM-NOT:  mulld
// ASM:      add [[P]],[[P]],%r4
// ASM:      blt 0, ..L.[[LOOP]]
// OFF-LABEL: .scaled:
// OFF:      ..L.[[LOOP:[0-9]+]]:
// OFF:      mulld
// OFF:      blt 0, ..L.[[LOOP]]

long long shifted(long long n, long long k) {
  long long s = 0;
  for (long long i = 0; i < n; i += 3) s += (i << 4) + k;
  return s;
}
// OPT: opt: {{ *[0-9]+}} shifted/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [328:new_strength_reduced_shift({{[0-9]+}})]
// ASM-LABEL: .shifted:
// ASM:      ..L.[[LOOP:[0-9]+]]:
// ASM-NOT:  sldi
// ASM:      addi {{%r[0-9]+}},{{%r[0-9]+}},48
// ASM:      blt 0, ..L.[[LOOP]]

int counted(int n, int k) {
  int s = 0;
  for (int i = 0; i < n; i++) s += i * k;
  return s;
}
// OPT: opt: {{ *[0-9]+}} counted/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [122:masked_sign_extend_replaced_with_copy({{[0-9]+}})]
// OPT: opt: {{ *[0-9]+}} counted/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [327:new_strength_reduced_multiply({{[0-9]+}})]
// SIGN: opt: {{ *[0-9]+}} counted/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [18:redundant sign extend replaced with copy({{[0-9]+}})]
// SIGN: opt: {{ *[0-9]+}} counted/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [327:new_strength_reduced_multiply({{[0-9]+}})]
// SIGNSR: opt: {{ *[0-9]+}} counted/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [333:new_strength_reduced_extend({{[0-9]+}})]

// The same product on both arms: one new variable serves both.
long long arms(long long n, long long k) {
  long long s = 0;
  for (long long i = 0; i < n; i++) {
    if (s & 1) s += i * k;
    else s -= i * k;
  }
  return s;
}
// OPT-COUNT-2: opt: {{ *[0-9]+}} arms/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [327:new_strength_reduced_multiply({{[0-9]+}})]
// ASM-LABEL: .arms:
// ASM:      mulld [[P:%r[0-9]+]],{{%r[0-9]+}},%r4
// ASM:      ..L.[[LOOP:[0-9]+]]:
// ASM-NOT:  mulld
// ASM:      add [[P]],[[P]],%r4
// ASM-NOT:  add {{%r[0-9]+}},{{%r[0-9]+}},%r4
// ASM:      blt 0, ..L.[[LOOP]]

// A stack pointer moved by several cases of an interpreter: a reduced
// variable would be stepped on every path, so the addresses stay products
// of the counter and no new variable is made.
int stack_machine(const int *code, int *st) {
  int sp = 0, pc = 0;
  for (;;) {
    int op = code[pc++];
    if (op == 0) st[sp++] = code[pc++];
    else if (op == 1) { sp--; st[sp - 1] += st[sp]; }
    else if (op == 2) { st[sp] = st[sp - 1]; sp++; }
    else return st[sp - 1];
  }
}
// OPT-NOT: stack_machine/{{.*}}new_strength_reduced
