// A byte incremented at a variable index of a local array (a structure
// passed by value and copied to the stack, an array of the routine) takes
// its address from the stack pointer once: the load and the store share one
// sum and one extension (256 on the second of each). A routine with a
// variable-length array moves the stack pointer: there the address of
// such a byte is not shared across the allocation.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x10 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s

typedef struct { int x, y; unsigned char tag[8]; } P;
static P bump(P p) { p.tag[p.x & 7]++; return p; }
void each(P *v, int n) { for (int i = 0; i < n; i++) v[i] = bump(v[i]); }

int local(int i) {
  unsigned char a[8] = {0};
  a[i & 7]++;
  return a[1];
}
// OPT: each/TN{{[0-9]+ *}}/BB{{[0-9]+ *}}[256:common subexpression eliminated
// OPT: each/TN{{[0-9]+ *}}/BB{{[0-9]+ *}}[256:common subexpression eliminated
// OPT: local/TN{{[0-9]+ *}}/BB1   [256:common subexpression eliminated
// ASM-LABEL: .each:
// ASM: add [[S:%r[0-9]+]],%sp,[[I:%r[0-9]+]]
// ASM-NOT: add {{%r[0-9]+}},%sp,
// ASM: rldicl [[A:%r[0-9]+]],[[S]],0,32
// ASM-NOT: rldicl
// ASM: lbz [[V:%r[0-9]+]],56([[A]])
// ASM-NEXT: addi [[W:%r[0-9]+]],[[V]],1
// ASM-NEXT: stb [[W]],56([[A]])
// ASM: .size .each
// ASM-LABEL: .local:
// ASM: add [[S:%r[0-9]+]],%sp,[[I:%r[0-9]+]]
// ASM-NOT: add {{%r[0-9]+}},%sp,
// ASM: rldicl [[A:%r[0-9]+]],[[S]],0,32
// ASM-NOT: rldicl
// ASM: lbz [[V:%r[0-9]+]],48([[A]])
// ASM-NEXT: addi [[W:%r[0-9]+]],[[V]],1
// ASM-NEXT: stb [[W]],48([[A]])
// ASM: .size .local
