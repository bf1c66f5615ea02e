// Renaming to single definitions (259): x is defined three times; the first
// two definitions get TNs of their own (the last keeps x's TN), and the
// calls read the new TNs. The graph checks (0x100) confirm every use still
// reads the definition that reaches it.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_level6 -Xopt_enable=259 -tt33,0x130 -s %t.s %s > %t.out
// RUN: FileCheck %s < %t.out

int h(int, int);
int three(int a, int b) {
  int x = a + 1;
  int y = h(x, b);
  x = a - 2;
  int z = h(x, y);
  x = b ^ 5;
  return h(x, z);
}
// CHECK-COUNT-2: opt: {{ *[0-9]+}} three/TN[[X:[0-9]+]]{{ *}}/BB1{{ *}}[259:making true ssa({{[0-9]+}})]
// CHECK-NOT: [259:
// The last definition keeps x's TN: the third call reads it.
// CHECK: -tt33,32 dump
// CHECK: OP_PUSHARG(TN[[X]],10,-10)
