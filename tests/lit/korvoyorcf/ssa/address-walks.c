// Zero extensions of pointers walked through a loop (186): a pointer stepped
// by a small constant and dereferenced in every iteration is extended once
// before the loop, and the extension in front of each access goes. An access
// on a path some iterations skip, or a step beyond 0x7fff bytes, keeps it
// (there the register could have crossed 4 GiB while the 32-bit pointer
// wrapped round). Invariant code motion is on: the high half of a global
// array's address leaves the loop.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_loops6 -Xopt_enable=194 -tt33,0x110 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// Disabled, every access keeps its extension.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_loops6+186 -Xopt_enable=194 -s %t2.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t2.s

int sum(int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += p[i];
  return s;
}
// OPT: opt: {{.*}} sum/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [186:4 byte to 8 byte zero extend replaced with copy
// ASM-LABEL: .sum:
// ASM: rldicl [[P:%r[0-9]+]],%r3,0,32
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM-NOT: rldicl
// ASM: lwa {{%r[0-9]+}},0([[P]])
// ASM-NOT: rldicl
// ASM: bdnz 0, ..L.[[LOOP]]
// OFF-LABEL: .sum:
// OFF: ..L.[[LOOP:[0-9]+]]:
// OFF: rldicl [[A:%r[0-9]+]],{{%r[0-9]+}},0,32
// OFF: lwa {{%r[0-9]+}},0([[A]])

// A downward walk from a computed start: the start is extended once, at the
// end of the block entering the loop.
void down(int *p, int n) {
  for (int i = n - 1; i >= 0; i--) p[i] = i;
}
// OPT: opt: {{.*}} down/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [186:
// ASM-LABEL: .down:
// ASM: rldicl [[Q:%r[0-9]+]],{{%r[0-9]+}},0,32
// ASM: ..L.[[DLOOP:[0-9]+]]:
// ASM-NOT: rldicl
// ASM: stw {{%r[0-9]+}},0([[Q]])
// ASM: addi [[Q]],[[Q]],-4
// ASM-NOT: rldicl
// ASM: bge 0, ..L.[[DLOOP]]

// c[i] is read in every iteration, p[i] only in some: its extension stays.
int some(int *p, const char *c, int n) {
  int s = 0;
  for (int i = 0; i < n; i++)
    if (c[i]) s += p[i];
  return s;
}
// OPT-COUNT-1: opt: {{.*}} some/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [186:
// ASM-LABEL: .some:
// ASM: ..L.[[SLOOP:[0-9]+]]:
// ASM-NEXT: lbz
// ASM: beq
// ASM-NEXT: rldicl [[A:%r[0-9]+]],{{%r[0-9]+}},0,32
// ASM-NEXT: lwa {{%r[0-9]+}},0([[A]])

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
// OPT: opt: {{.*}} find/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [186:
// ASM-LABEL: .find:
// ASM: ..L.[[FLOOP:[0-9]+]]:
// ASM-NEXT: addi [[W:%r[0-9]+]],[[W]],4
// ASM-NOT: rlwinm
// ASM-NOT: rldicl
// ASM: lwa {{%r[0-9]+}},0([[W]])
// ASM-NEXT: cmpw
// ASM-NEXT: blt 0, ..L.[[FLOOP]]
