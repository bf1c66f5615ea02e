// Extensions walked through a loop. An element p[i] is the pointer plus
// the index's byte offset, sign-extended (122): an offset stepped by a
// constant starts extended once before the loop and its extension in
// front of each access goes, whether or not every iteration accesses (an
// offset is within one object, below 2 GiB, so its 32 bits and its 64-bit
// register agree wherever it is used). The pointer plus that offset then
// becomes a walk of its own (its step taken over by lwaux where it is the
// loop's one walk). A zero-extended pointer stepped by a small
// constant (186) loses its extension only when accessed in every
// iteration (its block dominates the latch): a walk that crossed 4 GiB
// would first have accessed the unmapped lowest addresses. Invariant code
// motion is on: the high half of a global array's address leaves the loop.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_loops6 -Xopt_enable=194 -tt33,0x110 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// Disabled (with the access walks, 330), every access keeps its extension.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_loops6+186+122+330 -Xopt_enable=194 -s %t2.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t2.s

int sum(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += p[i];
  return s;
}
// OPT: opt: {{.*}} sum/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [122:masked_sign_extend_replaced_with_copy
// ASM-LABEL: .sum:
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM-NOT: extsw
// ASM-NOT: rldicl
// ASM: lwaux {{%r[0-9]+}},{{%r[0-9]+}},{{%r[0-9]+}}
// ASM-NOT: extsw
// ASM-NOT: rldicl
// ASM: bdnz 0, ..L.[[LOOP]]
// OFF-LABEL: .sum:
// OFF: ..L.[[LOOP:[0-9]+]]:
// OFF: extsw [[X:%r[0-9]+]],{{%r[0-9]+}}
// OFF: lwax {{%r[0-9]+}},%r3,[[X]]

// A downward walk from a computed start: the start is extended once, at the
// end of the block entering the loop.
void down(int *p, int n) {
  for (int i = n - 1; i >= 0; i--) p[i] = i;
}
// OPT: opt: {{.*}} down/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [122:
// ASM-LABEL: .down:
// ASM: extsw [[Q:%r[0-9]+]],{{%r[0-9]+}}
// ASM: ..L.[[DLOOP:[0-9]+]]:
// ASM-NOT: extsw
// ASM: stw {{%r[0-9]+}},0([[W:%r[0-9]+]])
// ASM: addi [[W]],[[W]],-4
// ASM-NOT: extsw
// ASM: bge 0, ..L.[[DLOOP]]

// p[i] is read only in some iterations: its offset still walks.
int some(int *p, const char *c, int n) {
  int s = 0;
  for (int i = 0; i < n; i++)
    if (c[i]) s += p[i];
  return s;
}
// OPT: opt: {{.*}} some/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [122:
// ASM-LABEL: .some:
// ASM: ..L.[[SLOOP:[0-9]+]]:
// ASM-NEXT: lbz
// ASM: beq
// ASM-NEXT: lwa {{%r[0-9]+}},0({{%r[0-9]+}})
// OFF-LABEL: .some:
// OFF: beq
// OFF-NEXT: extsw [[Y:%r[0-9]+]],{{%r[0-9]+}}
// OFF-NEXT: lwax {{%r[0-9]+}},%r3,[[Y]]

// A step of 40004 bytes could jump over the unmapped low addresses.
struct big { char pad[40000]; int v; };
int wide(struct big *b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += b[i].v;
  return s;
}
// OPT-NOT: wide/{{.*}}[186:
// ASM-LABEL: .wide:
// ASM: ..L.[[WLOOP:[0-9]+]]:
// ASM: rldicl
// ASM: bdnz 0, ..L.[[WLOOP]]

// A global array: the symbol's whole address is part of the walked base,
// which the same reasoning covers.
double M[64][64];
double row(int i) {
  double s = 0;
  for (int k = 0; k < 64; k++) s += M[i][k];
  return s;
}
// OPT: opt: {{.*}} row/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [186:
// ASM-LABEL: .row:
// ASM: ..L.[[RLOOP:[0-9]+]]:
// ASM-NOT: rldicl
// ASM: lfd {{%f[0-9]+}},0({{%r[0-9]+}})
// ASM-NOT: rldicl
// ASM: bdnz 0, ..L.[[RLOOP]]

// The counter is sign-extended in every iteration (it is returned): the
// extension keeps its 32 bits, so v + 4*i still becomes a walk of its own
// (327), and the access reads the walk's next value, stepping up.
int find(int *v, int i, int p) {
  while (v[i] < p) i++;
  return i;
}
// OPT: opt: {{.*}} find/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [327:new_strength_reduced_multiply
// OPT: opt: {{.*}} find/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [122:
// ASM-LABEL: .find:
// ASM: ..L.[[FLOOP:[0-9]+]]:
// ASM-NEXT: addi [[W:%r[0-9]+]],[[W]],4
// ASM-NOT: rlwinm
// ASM-NOT: rldicl
// ASM: lwa {{%r[0-9]+}},0([[W]])
// ASM-NEXT: cmpw
// ASM-NEXT: blt 0, ..L.[[FLOOP]]
