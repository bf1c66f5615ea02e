// A call's int, unsigned, char or short result converted to long long or
// unsigned long long: the callee left the whole register extended, so the
// conversion is a copy (no extsw, extsb, extsh or rldicl after the call;
// 18, 22, 21, 125, 150, 152). A word result returned as it came needs no
// extension either. A sum of two int results is not extended in the
// register and keeps its extsw. Disabled, the extensions stay.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xopt_disable=18+21+22+123+125+150+152 -s %t2.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t2.s
int w_int(void);
unsigned w_uint(void);
signed char w_char(void);
unsigned short w_ushort(void);
int (*callee)(void);
long long stored[2];

long long widen_int(void) { return w_int(); }
// ASM-LABEL: .widen_int:
// ASM: bl .w_int
// ASM-NEXT: nop
// ASM-NEXT: ld %r0,
// OFF-LABEL: .widen_int:
// OFF: bl .w_int
// OFF-NEXT: nop
// OFF-NEXT: extsw %r3,%r3

unsigned long long widen_uint(void) { return w_uint(); }
// ASM-LABEL: .widen_uint:
// ASM: bl .w_uint
// ASM-NEXT: nop
// ASM-NEXT: ld %r0,
// OFF-LABEL: .widen_uint:
// OFF: bl .w_uint
// OFF-NEXT: nop
// OFF-NEXT: rldicl %r3,%r3,0,32

long long widen_char(void) { return w_char(); }
// ASM-LABEL: .widen_char:
// ASM: bl .w_char
// ASM-NEXT: nop
// ASM-NEXT: ld %r0,
// OFF-LABEL: .widen_char:
// OFF: bl .w_char
// OFF-NEXT: nop
// OFF-NEXT: extsb %r3,%r3

long long widen_ushort(void) { return w_ushort(); }
// ASM-LABEL: .widen_ushort:
// ASM: bl .w_ushort
// ASM-NEXT: nop
// ASM-NEXT: ld %r0,
// OFF-LABEL: .widen_ushort:
// OFF: bl .w_ushort
// OFF-NEXT: nop
// OFF-NEXT: rldicl %r3,%r3,0,48

// Stored as doublewords: std of the result register itself.
void store_both(void) {
  stored[0] = w_int();
  stored[1] = w_char();
}
// ASM-LABEL: .store_both:
// ASM: bl .w_int
// ASM-NEXT: nop
// ASM-NEXT: addis
// ASM-NEXT: std %r3,
// ASM: bl .w_char
// ASM-NEXT: nop
// ASM-NEXT: addis
// ASM-NEXT: std %r3,

// Through a pointer, returned as an int.
int pass_on(void) { return callee(); }
// ASM-LABEL: .pass_on:
// ASM: bcctrl 20,0
// ASM-NEXT: ld %rtoc,40(%sp)
// ASM-NEXT: ld %r0,
// OFF-LABEL: .pass_on:
// OFF: bcctrl 20,0
// OFF-NEXT: ld %rtoc,40(%sp)
// OFF-NEXT: extsw %r3,%r3

long long sum_int(void) { return (long long)(w_int() + w_int()); }
// ASM-LABEL: .sum_int:
// ASM: add [[S:%r[0-9]+]],
// ASM-NEXT: extsw %r3,[[S]]
