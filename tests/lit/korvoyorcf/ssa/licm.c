// Loop-invariant code motion (194): a*b and a+7 depend on nothing the loops
// change and move before the outer loop; (a+7)+i changes only with the outer
// loop (strength reduction makes it a counter of its own) and the xor moves
// before the inner one. A division may trap and stays where
// the program asked for it; an operand the loop changes keeps its
// operation inside.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_level6 -tt33,0x10 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s

void nest(int n, int a, int b, int *p) {
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++)
      p[j] += (a * b) ^ (a + 7 + i);
}
// OPT-COUNT-4: opt: {{ *[0-9]+}} nest/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [194:instruction moved backward({{[0-9]+}})]
// ASM-LABEL: .nest:
// ASM: bge
// ASM-DAG: mullw
// ASM-DAG: addi {{%r[0-9]+}},{{%r[0-9]+}},7
// ASM: ..L.[[OUTER:[0-9]+]]:
// ASM: bge
// ASM: xor
// ASM: ..L.[[INNER:[0-9]+]]:
// ASM-NOT: mullw
// ASM-NOT: xor
// ASM: blt 0, ..L.[[INNER]]
// ASM: blt 0, ..L.[[OUTER]]

int divide(int n, int a, int b) {
  int s = 0;
  for (int i = 0; i < n; i++)
    if (b != 0) s += a / b + i * a;
  return s;
}
// OPT-NOT: divide/{{.*}}[194:
// ASM-LABEL: .divide:
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM: divw
// ASM: blt 0, ..L.[[LOOP]]

// Floating literals are loads from the constant pool, which nothing
// writes: they move before the loop like integer operations.
void scale(float *a, int n, double *d) {
  for (int i = 0; i < n; i++) {
    a[i] = a[i] * 1.5f;
    d[i] += 0.25;
  }
}
// OPT-COUNT-2: opt: {{ *[0-9]+}} scale/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [194:instruction moved backward({{[0-9]+}})]
// ASM-LABEL: .scale:
// ASM: addi [[POOL:%r[0-9]+]],{{%r[0-9]+}},scale$rodata@l
// ASM-DAG: lfs {{%f[0-9]+}},0([[POOL]])
// ASM-DAG: lfd {{%f[0-9]+}},8([[POOL]])
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM-NOT: ([[POOL]])
// ASM: blt 0, ..L.[[LOOP]]
