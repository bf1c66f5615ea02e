// Rotate and insert (rlwimi). An or (or add) of a rotated and masked value
// and a value whose bits it does not share inserts the rotated value (51,
// or 50 with the rotate first); an and whose zeros are one run inside the
// word clears that field by inserting 0 (73); an insert over a cleared
// field of the same bounds overwrites it (240), and the mask of an
// inserted rotate goes (102): a bit-field store is one rlwimi. A masked
// value or-ed into a cleared field is inserted unrotated (10), and a
// constant or-ed into one is inserted from a literal (241). Each step is
// gated: disabled, the ands and ors stay.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x18 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xopt_disable=10+50+51+73+241 -tt33,0x10 -s %t2.s %s > %t2.out
// RUN: FileCheck --check-prefix=OFF %s < %t2.s
// RUN: FileCheck --check-prefix=OFFOPT %s < %t2.out
// A level below the steps' (4 for 50 and 51, 6 for 10, 240 and 241).
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xpostopt=3 -tt33,0x10 -s %t3.s %s > %t3.out
// RUN: FileCheck --check-prefix=LOW %s < %t3.out
// The object has the instruction as the assembly names it.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.o %s
// RUN: powerpc64-linux-gnu-objdump -d %t.o | FileCheck --check-prefix=OBJ %s
// REQUIRES: powerpc64-linux-gnu-objdump

struct F { unsigned a:5, b:11, c:16; };

void store_mid(struct F *s, unsigned v) { s->b = v; }
// OPT: opt: {{ *[0-9]+}} store_mid/TN{{[0-9]+ *}}/BB1   [73:and replaced with rlwinm({{[0-9]+}})]
// OPT: make_rlimi: f800ffff & 07ff0000
// OPT: {{^}} make_rlimi: 07ff0000=5..15
// OPT-NEXT: opt: {{ *[0-9]+}} store_mid/TN{{[0-9]+ *}}/BB1   [51:add/or replaced with rlimi({{[0-9]+}})]
// OPT: opt: {{ *[0-9]+}} store_mid/TN{{[0-9]+ *}}/BB1   [240:reducing two bitfield inserts with the same effect({{[0-9]+}})]
// OPT: opt: {{ *[0-9]+}} store_mid/TN{{[0-9]+ *}}/BB1   [102:rlwinm + rlimi converted to single rlimi({{[0-9]+}})]
// ASM-LABEL: .store_mid:
// ASM-NEXT: lwa [[W:%r[0-9]+]],0(%r3)
// ASM-NEXT: rlwimi [[W]],%r4,16,5,15
// ASM-NEXT: stw [[W]],0(%r3)
// OFF-LABEL: .store_mid:
// OFF-NOT: rlwimi
// OFF: and
// OFF: or
// OFF: stw
// OBJ-LABEL: <.store_mid>:
// OBJ-NEXT: lwa
// OBJ-NEXT: rlwimi r5,r4,16,5,15
// OBJ-NEXT: stw

// The field at the top of the word: the and clearing it is one run
// (rlwinm), the insert follows.
void store_top(struct F *s, unsigned v) { s->a = v; }
// OPT: make_rlimi: 07ffffff & f8000000
// OPT: {{^}} make_rlimi: f8000000=0..4
// OPT-NEXT: opt: {{ *[0-9]+}} store_top/TN{{[0-9]+ *}}/BB1   [51:add/or replaced with rlimi({{[0-9]+}})]
// ASM-LABEL: .store_top:
// ASM: rlwimi {{%r[0-9]+}},%r4,27,0,4

// The rotated value first: 50; an add of disjoint bits is an or.
unsigned add_field(unsigned x, unsigned v) { return ((v & 2047) << 16) + (x & 0xf800ffffu); }
// OPT: opt: {{ *[0-9]+}} add_field/TN{{[0-9]+ *}}/BB1   [50:add/or replaced with rlimi({{[0-9]+}})]
// ASM-LABEL: .add_field:
// ASM-NEXT: rlwimi %r3,%r4,16,5,15
// ASM-NEXT: bclr 20,0

// Masks that share a bit are no insert: only the field of the and is
// cleared.
unsigned overlap(unsigned x, unsigned v) { return ((v & 2047) << 16) | (x & 0xfc00ffffu); }
// OPT: make_rlimi: 07ff0000 & fc00ffff
// OPT-NOT: overlap/TN{{[0-9]+ *}}/BB1   [5{{[01]}}:
// ASM-LABEL: .overlap:
// ASM: rlwimi %r3,{{%r[0-9]+}},0,6,15
// ASM-NEXT: or %r3,

unsigned clear_hole(unsigned x) { return x & 0xfff0000fu; }
// OPT: opt: {{ *[0-9]+}} clear_hole/TN{{[0-9]+ *}}/BB1   [73:and replaced with rlwinm({{[0-9]+}})]
// ASM-LABEL: .clear_hole:
// ASM-NEXT: addi [[Z:%r[0-9]+]],0,0
// ASM-NEXT: rlwimi %r3,[[Z]],0,12,27
// OFF-LABEL: .clear_hole:
// OFF: and %r3,%r3,

// Zeros at either end of the word are one run of ones: rlwinm.
unsigned clear_top(unsigned x) { return x & 0x0fffffffu; }
unsigned clear_low(unsigned x) { return x & 0xfffffff0u; }
// OPT-NOT: clear_top/TN{{[0-9]+ *}}/BB1   [73:
// OPT-NOT: clear_low/TN{{[0-9]+ *}}/BB1   [73:
// ASM-LABEL: .clear_top:
// ASM-NEXT: rlwinm %r3,%r3,0,4,31
// ASM-LABEL: .clear_low:
// ASM-NOT: rlwimi
// ASM: rlwinm %r3,%r3,0,0,27

unsigned set_field(unsigned x) { return (x & 0xfff00fffu) | 0x00055000u; }
// OPT: opt: {{ *[0-9]+}} set_field/TN{{[0-9]+ *}}/BB1   [241:and/or combination replaced with rlimi({{[0-9]+}})]
// ASM-LABEL: .set_field:
// ASM-NEXT: addi [[K:%r[0-9]+]],0,85
// ASM-NEXT: rlwimi %r3,[[K]],12,12,19

// A constant outside the cleared field: no insert of it.
unsigned set_outside(unsigned x) { return (x & 0xfff00fffu) | 0x00155000u; }
// OPT-NOT: set_outside/TN{{[0-9]+ *}}/BB1   [241:

unsigned masked_or(unsigned x, unsigned v) { return (x & 0xff00ffffu) | (v & 0x00ff0000u); }
// OPT: opt: {{ *[0-9]+}} masked_or/TN{{[0-9]+ *}}/BB1   [10:mask combine converted to rlwinm({{[0-9]+}})]
// ASM-LABEL: .masked_or:
// ASM-NEXT: rlwimi %r3,%r4,0,8,15
// ASM-NEXT: bclr 20,0

// The target still read after the insert: rlwimi writes a copy of it.
unsigned keep_target(unsigned x, unsigned v) { return ((x & 0xf800ffffu) | ((v << 16) & 0x07ff0000u)) ^ x; }
// ASM-LABEL: .keep_target:
// ASM: ori [[C:%r[0-9]+]],%r3,0
// ASM-NEXT: rlwimi [[C]],
// ASM: xor %r3,{{.*}}%r3

// A branch on two values with the same field cleared tests their xor
// with the field cleared (317 reads the clearing inserts' masks).
void f(void);
void same_bits(unsigned x, unsigned y) { if ((x & 0xff0000ffu) == (y & 0xff0000ffu)) f(); }
// OPT: opt: {{ *[0-9]+}} same_bits/TN{{[0-9]+ *}}/BB1   [73:and replaced with rlwinm({{[0-9]+}})]
// OPT-NEXT: opt: {{ *[0-9]+}} same_bits/TN{{[0-9]+ *}}/BB1   [73:and replaced with rlwinm({{[0-9]+}})]
// OPT-NEXT: opt: {{ *[0-9]+}} same_bits/     /BB1   [317:compare_of_double_and_converted_to_xor_constant({{[0-9]+}})]
// ASM-LABEL: .same_bits:
// ASM: xor [[X:%r[0-9]+]],%r3,%r4
// ASM-NEXT: addi [[Z:%r[0-9]+]],0,0
// ASM-NEXT: rlwimi [[X]],[[Z]],0,8,23
// ASM-NEXT: cmpwi 0,[[X]],0

// OFFOPT-NOT: [{{(10|50|51|73|241)}}:
// LOW-NOT: [{{(10|50|51|240|241)}}:
