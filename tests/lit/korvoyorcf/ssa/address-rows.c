// Rows of a 2-D array read at fixed columns around a counter. The
// address of img[y + dy][x + dx] is a row base plus x - 1: the counter
// plus a literal becomes a walk of its own that starts at the literal
// (329), so one walk serves every row, each row's zero-extended address
// (walk + 160, walk + 320) reads the walk's extension with the row in the
// displacement (166), and the walk's extension goes (186). Disabled, each
// row keeps an add and an extension per iteration.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x10 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xopt_disable=166 -s %t2.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t2.s

unsigned char img[120][160], tmp[120][160];
void blur(void) {
  for (int y = 1; y < 119; y++)
    for (int x = 1; x < 159; x++) {
      int s = 0;
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) s += img[y + dy][x + dx];
      tmp[y][x] = (unsigned char)(s / 9);
    }
}
// OPT: opt: {{.*}} blur/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [166:zero extended address offset moved to the access
// ASM-LABEL: .blur:
// ASM: mtctr
// ASM-NEXT: ..L.[[LOOP:[0-9]+]]:
// ASM-NEXT: lbz {{%r[0-9]+}},0([[P:%r[0-9]+]])
// ASM-NEXT: lbz {{%r[0-9]+}},1([[P]])
// ASM-NEXT: lbz {{%r[0-9]+}},2([[P]])
// ASM-NOT: rldicl
// ASM: lbz {{%r[0-9]+}},160([[P]])
// ASM-NOT: rldicl
// ASM: lbz {{%r[0-9]+}},322([[P]])
// ASM-NOT: rldicl
// ASM: addi [[P]],[[P]],1
// ASM-NOT: rldicl
// ASM: bdnz 0, ..L.[[LOOP]]
// OFF-LABEL: .blur:
// OFF: mtctr
// OFF-NEXT: ..L.[[LOOP:[0-9]+]]:
// OFF: addi [[R:%r[0-9]+]],{{%r[0-9]+}},160
// OFF: rldicl {{%r[0-9]+}},[[R]],0,32
// OFF: bdnz 0, ..L.[[LOOP]]

// A walk read at negative displacements loses its extension too; the
// two walks step together, so p[i - 1] is read through p[i]'s register
// and their distance (one add a pass).
int diff(const int *p, int n) {
  int s = 0;
  for (int i = 1; i < n; i++) s += p[i] - p[i - 1];
  return s;
}
// ASM-LABEL: .diff:
// ASM: mtctr
// ASM: ..L.[[DLOOP:[0-9]+]]:
// ASM-NOT: rldicl
// ASM: lwa {{%r[0-9]+}},0([[DP:%r[0-9]+]])
// ASM-NEXT: lwax {{%r[0-9]+}},[[DP]],{{%r[0-9]+}}
// ASM-NEXT: addi [[DP]],[[DP]],4
// ASM-NOT: rldicl
// ASM-NOT: addi
// ASM: bdnz 0, ..L.[[DLOOP]]

// Two exits, both tested at the bottom of the loop (the && is guarded
// before it; the second is the count register's): t[i + j] reads a walk of its own, the table's start plus the
// shifted counter reduced (329), and both walks lose their extensions:
// both accesses are made in every iteration that goes round.
unsigned long long t[64];
void two_exits(const unsigned *y, unsigned x, int i, int n, int m) {
  for (int j = 0; j < m && i + j < n; j++) t[i + j] += (unsigned long long)x * y[j];
}
// OPT: opt: {{.*}} two_exits/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [329:new_strength_reduced_add
// ASM-LABEL: .two_exits:
// ASM: ..L.[[TLOOP:[0-9]+]]:
// ASM-NOT: rldicl
// ASM-NOT: rlwinm
// ASM: ld [[V:%r[0-9]+]],0([[T:%r[0-9]+]])
// ASM-NOT: rldicl
// ASM-NOT: rlwinm
// ASM: std {{%r[0-9]+}},0([[T]])
// ASM-NEXT: addi [[T]],[[T]],8
// ASM-NEXT: bge 0, ..L.[[TEXIT:[0-9]+]]
// ASM-NEXT: bdnz 0, ..L.[[TLOOP]]
// ASM-NEXT: ..L.[[TEXIT]]:

// A table read at a masked byte: the and with 0xff and the shift by 2 are
// one rotate and mask (11), the table plus the offset is the indexed form
// (16).
unsigned crc_table[256];
unsigned crc32(const unsigned char *p, int n) {
  unsigned c = 0xffffffffu;
  for (int i = 0; i < n; i++) c = crc_table[(c ^ p[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}
// OPT: opt: {{.*}} crc32/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [16:use indexed address
// OPT: opt: {{.*}} crc32/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [11:joined two rlinms
// ASM-LABEL: .crc32:
// ASM: ..L.[[CLOOP:[0-9]+]]:
// ASM-NOT: {{^}}	add{{[[:space:]]}}
// ASM: rlwinm [[X:%r[0-9]+]],{{%r[0-9]+}},2,22,29
// ASM-NEXT: lwzx {{%r[0-9]+}},[[X]],{{%r[0-9]+}}
// ASM-NOT: {{^}}	add{{[[:space:]]}}
// ASM: bdnz 0, ..L.[[CLOOP]]

// An open-addressed probe: the slot is below 2^14, so the table's zero
// extension serves every probe (166) and each access is indexed; the
// probe's two tests end the loop.
unsigned keys[16384];
unsigned probe(unsigned k, unsigned h) {
  unsigned i = h & 16383;
  while (keys[i] && keys[i] != k) i = (i + 1) & 16383;
  return i;
}
// OPT: opt: {{.*}} probe/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [166:zero extended address offset moved to the access
// ASM-LABEL: .probe:
// ASM: ..L.[[PLOOP:[0-9]+]]:
// ASM-NOT: rldicl
// ASM: lwzx
// ASM-NOT: rldicl
// ASM: bne {{[0-7]}}, ..L.[[PLOOP]]
