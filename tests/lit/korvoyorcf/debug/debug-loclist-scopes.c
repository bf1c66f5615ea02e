// Location lists follow the lexical scope of their variable: an entry that
// would begin while the variable's block is not entered waits for the block
// (and is dropped when the block does not start again), and an entry still
// open where the block ends ends there.  Here t is bound to a register at
// the head of the loop body, before its block starts, and keeps the
// register through the increment and the test that follow the block.  The
// unit's lists lie between "..dloc.b" and "..dloc.e".
// REQUIRES: powerpc64-linux-gnu-readelf
// RUN: %korvoyorcf -Xc=mixed+c99 -O0 -Xreg=2 -Xmopt=1 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info,loc %t.o | FileCheck %s
// RUN: %korvoyorcf -Xc=mixed+c99 -O0 -Xreg=2 -Xmopt=1 -g -tc182 -tt21,4 -s %t.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t.s

int weigh(int x);

int carry(int n, int m)
{
  int total = 0;
  for (int i = 0; i < n; i++) {
    int t;
    if (i == 0)
      t = m;
    if (weigh(i))
      continue;
    total += t;
  }
  return total;
}

// CHECK: DW_TAG_lexical_block
// CHECK: DW_TAG_lexical_block
// CHECK-NEXT: DW_AT_sibling
// CHECK-NEXT: DW_AT_low_pc : 0x[[#%x,LOW:]]
// CHECK-NEXT: DW_AT_high_pc : 0x[[#%x,HIGH:]]
// CHECK: DW_AT_name {{.*}}: t
// CHECK: DW_AT_location : 0x[[#%x,LIST:]] (location list)
// CHECK: Contents of the .debug_loc section:
// CHECK: [[#%.8x,LIST]] ffffffff 00000000 (base address)
// CHECK-NEXT: {{[0-9a-f]+}} [[#%.8x,LOW+4]] [[#%.8x,HIGH]] (DW_OP_reg{{[0-9]+}} (r{{[0-9]+}}))
// CHECK-NEXT: <End of list>

// ASM: StartScope:0003
// ASM-NOT: var=t.3
// ASM: LLE entry begin,var=t.3
// ASM-NOT: var=t.3
// ASM: EndScope:0003
// ASM-NEXT: ..Lo.h[[#]]:
// ASM-NEXT: LLE entry end,var=t.3
// ASM-NOT: var=t.3
// ASM: ..dloc.b1:
// ASM: ..dloc.e1:
