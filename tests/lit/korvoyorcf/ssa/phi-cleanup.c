// Phi clean-up: two induction variables that always hold the same value
// become one (15: the second phi reads a copy of the first), and a web of
// phis in nested loops fed only by one loaded value becomes a copy of that
// value from round 3 on (345). Without the steps each loop keeps its own
// counter and the value travels through every loop.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_level6 -Xopt_enable=15+345 -tt33,0x111 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_level6 -s %t0.s %s
// RUN: FileCheck --check-prefix=NOSTEP %s < %t0.s

int sum2(int n, int *a, int *b) {
  int i = 0, j = 0, s = 0;
  while (i < n) {
    s += a[i] + b[j];
    i++;
    j++;
  }
  return s;
}
// OPT: opt: {{ *[0-9]+}} sum2/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [15:merged common phi node({{[0-9]+}})]
// One counter: one increment by 1 in the loop (strength reduction gives
// each array its own pointer, stepped by 4).
// ASM-LABEL: .sum2:
// ASM: ..L.{{[0-9]+}}:
// ASM: addi {{%r[0-9]+}},[[I:%r[0-9]+]],1
// ASM-NOT: addi {{%r[0-9]+}},{{%r[0-9]+}},1{{$}}
// ASM: blt
// NOSTEP-LABEL: .sum2:
// NOSTEP: ..L.{{[0-9]+}}:
// NOSTEP: addi
// NOSTEP: addi
// NOSTEP: blt

int last(int n, int *a) {
  int v = a[0];
  int y = v;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++)
      if (a[j]) y = v;
  return y;
}
// OPT-LABEL: last PASS 1/
// OPT: delaying to pass 3
// OPT-NOT: [345:
// OPT: last PASS 3/
// OPT: opt: {{ *[0-9]+}} last/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [345:single sourced phi nodes collapsed({{[0-9]+}})]
