// Doubleword rotate and insert (rldimi). A store to an unsigned long long
// bit-field inside the doubleword, (x & ~F) | ((v << p) & F), inserts v
// into x in one rldimi (10) where the field's mask was a literal loaded
// from the constant pool and an and and an or; an and whose zeros are one
// run inside the doubleword clears that field by inserting 0 (73), with
// the 0 already where the insert reads it (no rotate before it). A field
// at either end stays a rotate and mask. Disabled, the ands and ors stay.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xopt_disable=10+73 -s %t2.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t2.s
// The object has the instruction as the assembly names it.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.o %s
struct L { unsigned long long a : 12, b : 20, c : 30, d : 2; };

void set_b(struct L *s, unsigned long long v) { s->b = v; }
// ASM-LABEL: .set_b:
// ASM: ld [[W:%r[0-9]+]],0(%r3)
// ASM-NEXT: rldimi [[W]],%r4,32,12
// ASM-NEXT: std [[W]],0(%r3)
// ASM-NEXT: bclr
// OFF-LABEL: .set_b:
// OFF-NOT: rldimi
// OFF: and
// OFF: or
// OFF: std

void set_c(struct L *s, unsigned v) { s->c = v; }
// ASM-LABEL: .set_c:
// ASM: rldimi {{%r[0-9]+}},{{%r[0-9]+}},2,32
// ASM-NOT: and
// ASM: bclr

unsigned long long clear_byte(unsigned long long x) { return x & ~0xff0000000ULL; }
// ASM-LABEL: .clear_byte:
// ASM: addi [[Z:%r[0-9]+]],0,0
// ASM-NEXT: rldimi %r3,[[Z]],28,28
// ASM-NEXT: bclr
// OFF-LABEL: .clear_byte:
// OFF: and %r3,%r3,

// A negative word literal: its upper word is ones.
unsigned long long clear_low(unsigned long long x) { return x & ~0xff00ULL; }
// ASM-LABEL: .clear_low:
// ASM: rldimi %r3,{{%r[0-9]+}},8,48
// ASM-NEXT: bclr

// The mask of the top doubleword bits: a rotate and mask.
unsigned long long keep_top(unsigned long long x) { return x & ~0xffffULL; }
// ASM-LABEL: .keep_top:
// ASM-NOT: rldimi
// ASM: rldicr %r3,%r3,0,47

// A word inserted into the upper word, the lower kept: one rldimi.
unsigned long long high_word(unsigned long long x, unsigned y) {
  return (x & 0xffffffffULL) | ((unsigned long long)y << 32);
}
// ASM-LABEL: .high_word:
// ASM: rldimi %r3,%r4,32,0
// ASM-NEXT: bclr

// A byte of y shifted into place over a cleared byte of x.
unsigned long long byte_in(unsigned long long x, unsigned long long y) {
  return (x & ~0xff00ULL) | ((y << 8) & 0xff00ULL);
}
// ASM-LABEL: .byte_in:
// ASM: rldimi %r3,%r4,8,48
// ASM-NEXT: bclr

// The inserted bits are not the whole field: no insert.
unsigned long long part_field(unsigned long long x, unsigned long long y) {
  return (x & ~0xff00ULL) | ((y << 8) & 0xf00ULL);
}
// ASM-LABEL: .part_field:
// ASM-NOT: rldimi %r3,%r4
// ASM: bclr
