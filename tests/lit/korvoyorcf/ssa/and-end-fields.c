// A doubleword and with one run of ones is a rotate and mask without
// rotate (73): rldicr, rldicl or clrldi where the literal was loaded and
// anded (a word's is rlwinm already). The insert rules read the mask of a
// word's and, so fields at either end of the word are inserted too: a bit-field store at bit 0 or bit 31 is an insert into
// the loaded word (240), a masked value or-ed into the word with its field
// cleared is inserted (10), and a constant with the sign bit or-ed into a
// cleared top field is inserted from a literal (241). Where a user may
// read the upper word the rewrite keeps what the ranges said of it.
// Disabled, the ands, ors and inserts stay.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x10 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xopt_disable=10+73+101+240+241 -tt33,0x10 -s %t2.s %s > %t2.out
// RUN: FileCheck --check-prefix=OFF %s < %t2.s
// RUN: FileCheck --check-prefix=OFFOPT %s < %t2.out

struct E { unsigned lo:1, mid:30, hi:1; };
struct T { unsigned top:7, rest:25; };

void store_top(struct T *s, unsigned v) { s->top = v; }
// OPT: opt: {{ *[0-9]+}} store_top/TN{{[0-9]+ *}}/BB1   [240:reducing two bitfield inserts with the same effect({{[0-9]+}})]
// ASM-LABEL: .store_top:
// ASM-NEXT: lwa [[W:%r[0-9]+]],0(%r3)
// ASM-NEXT: rlwimi [[W]],%r4,25,0,6
// ASM-NEXT: stw [[W]],0(%r3)
// OFF-LABEL: .store_top:
// OFF: rlwinm
// OFF: rlwimi

// The lowest bit and the sign bit of the word.
void store_lo(struct E *s, unsigned v) { s->lo = v; }
void store_hi(struct E *s, unsigned v) { s->hi = v; }
// OPT: opt: {{ *[0-9]+}} store_lo/TN{{[0-9]+ *}}/BB1   [240:reducing two bitfield inserts with the same effect({{[0-9]+}})]
// OPT: opt: {{ *[0-9]+}} store_hi/TN{{[0-9]+ *}}/BB1   [10:mask combine converted to rlwinm({{[0-9]+}})]
// ASM-LABEL: .store_lo:
// ASM-NEXT: lwa [[W:%r[0-9]+]],0(%r3)
// ASM-NEXT: rlwimi [[W]],%r4,31,0,0
// ASM-NEXT: stw [[W]],0(%r3)
// ASM-LABEL: .store_hi:
// ASM-NEXT: lwa [[W:%r[0-9]+]],0(%r3)
// ASM-NEXT: rlwimi %r4,[[W]],0,0,30
// ASM-NEXT: stw %r4,0(%r3)
// OFF-LABEL: .store_hi:
// OFF: or

unsigned mor_low(unsigned x, unsigned v) { return (x & 0xffffff00u) | (v & 0xffu); }
// OPT: opt: {{ *[0-9]+}} mor_low/TN{{[0-9]+ *}}/BB1   [10:mask combine converted to rlwinm({{[0-9]+}})]
// ASM-LABEL: .mor_low:
// ASM-NEXT: rlwimi %r3,%r4,0,24,31
// ASM-NEXT: bclr 20,0

// The top field holds the sign bit: the insert leaves the upper word of
// x, which the argument x has clear, so the result needs no extension;
// a difference has its upper word set, and the zero extension stays.
unsigned set_top(unsigned x) { return (x & 0x00ffffffu) | 0xab000000u; }
unsigned set_top_diff(unsigned x, unsigned y) { return ((x - y) & 0x00ffffffu) | 0xab000000u; }
// OPT: opt: {{ *[0-9]+}} set_top/TN{{[0-9]+ *}}/BB1   [241:and/or combination replaced with rlimi({{[0-9]+}})]
// ASM-LABEL: .set_top:
// ASM-NEXT: addi [[K:%r[0-9]+]],0,-85
// ASM-NEXT: rlwimi %r3,[[K]],24,0,7
// ASM-NEXT: bclr 20,0
// ASM-LABEL: .set_top_diff:
// ASM: rlwimi
// ASM-NEXT: rldicl %r3,%r3,0,32

// A constant an ori or oris makes: no insert.
unsigned set_low(unsigned x) { return (x & 0xffffff00u) | 5; }
int set_top_pos(int x) { return (x & 0x00ffffff) | 0x12000000; }
// OPT-NOT: set_low/TN{{[0-9]+ *}}/BB1   [241:
// OPT-NOT: set_top_pos/TN{{[0-9]+ *}}/BB1   [241:
// ASM-LABEL: .set_low:
// ASM-NEXT: rlwinm %r3,%r3,0,0,23
// ASM-NEXT: ori %r3,%r3,5
// ASM-LABEL: .set_top_pos:
// ASM-NEXT: rlwinm %r3,%r3,0,8,31
// ASM-NEXT: oris %r3,%r3,4608

// The result is returned sign-extended: an insert into x at the sign bit
// would leave x's upper word, so the field is inserted into v instead.
long long mor_top(int x, int v) { return (x & 0x00ffffff) | (v & (int)0xff000000); }
// ASM-LABEL: .mor_top:
// ASM: rlwimi

long long dw_clear_low(long long x) { return x & ~0xffLL; }
unsigned long long dw_low_word(unsigned long long x) { return x & 0xffffffffULL; }
unsigned long long dw_clear_top(unsigned long long x) { return x & 0x00ffffffffffffffULL; }
// OPT: opt: {{ *[0-9]+}} dw_clear_low/TN{{[0-9]+ *}}/BB1   [73:and replaced with rlwinm({{[0-9]+}})]
// ASM-LABEL: .dw_clear_low:
// ASM-NEXT: rldicr %r3,%r3,0,55
// ASM-NEXT: bclr 20,0
// ASM-LABEL: .dw_low_word:
// ASM-NEXT: rlwinm %r3,%r3,0,0,31
// ASM-NEXT: bclr 20,0
// ASM-LABEL: .dw_clear_top:
// ASM-NEXT: rldicl %r3,%r3,0,8
// ASM-NEXT: bclr 20,0
// OFF-LABEL: .dw_clear_low:
// OFF: and %r3,%r3,
// OFF-LABEL: .dw_low_word:
// OFF: and %r3,%r3,

// Two fields of one rotated value side by side: the insert of the upper
// one into the lower one is one rotate and mask of both (101).
unsigned two_fields(unsigned y) { return ((y & 0xff0000u) >> 8) | ((y & 0xff00u) >> 8); }
// OPT: opt: {{ *[0-9]+}} two_fields/TN{{[0-9]+ *}}/BB1   [101:rlwinm + rlimi converted to single rlwinm (rotate)({{[0-9]+}})]
// ASM-LABEL: .two_fields:
// ASM-NEXT: rlwinm %r3,%r3,24,16,31
// ASM-NEXT: bclr 20,0
// OFF-LABEL: .two_fields:
// OFF: rlwimi

// OFFOPT-NOT: [{{(10|73|101|240|241)}}:
