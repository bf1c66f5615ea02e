// A call returning a char, unsigned char, short, unsigned short or bool
// leaves the whole register holding the extended value (the callee
// extends it), so the extension the caller makes after the call goes
// (21, 22, 150, 152): its result is added to at once. An int result is
// extended where a user reads the upper word. Disabled, the extensions
// stay.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xopt_disable=21+22+150+152 -s %t2.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t2.s
signed char to_char(int);
unsigned char to_uchar(int);
short to_short(int);
unsigned short to_ushort(int);
_Bool to_bool(int);
int to_int(int);
int table[1024];

int add_char(int a) { return to_char(a) + 1; }
// ASM-LABEL: .add_char:
// ASM: bl .to_char
// ASM-NEXT: nop
// ASM-NEXT: addi %r3,%r3,1
// ASM-NEXT: ld
// OFF-LABEL: .add_char:
// OFF: bl .to_char
// OFF-NEXT: nop
// OFF-NEXT: extsb %r3,%r3

int add_uchar(int a) { return to_uchar(a) + 1; }
// ASM-LABEL: .add_uchar:
// ASM: bl .to_uchar
// ASM-NEXT: nop
// ASM-NEXT: addi %r3,%r3,1
// ASM-NEXT: ld
// OFF-LABEL: .add_uchar:
// OFF: bl .to_uchar
// OFF-NEXT: nop
// OFF-NEXT: rldicl %r3,%r3,0,56

int add_short(int a) { return to_short(a) + 1; }
// ASM-LABEL: .add_short:
// ASM: bl .to_short
// ASM-NEXT: nop
// ASM-NEXT: addi %r3,%r3,1
// ASM-NEXT: ld
// OFF-LABEL: .add_short:
// OFF: bl .to_short
// OFF-NEXT: nop
// OFF-NEXT: extsh %r3,%r3

int add_ushort(int a) { return to_ushort(a) + 1; }
// ASM-LABEL: .add_ushort:
// ASM: bl .to_ushort
// ASM-NEXT: nop
// ASM-NEXT: addi %r3,%r3,1
// ASM-NEXT: ld
// OFF-LABEL: .add_ushort:
// OFF: bl .to_ushort
// OFF-NEXT: nop
// OFF-NEXT: rldicl %r3,%r3,0,48

int add_bool(int a) { return to_bool(a) + 1; }
// ASM-LABEL: .add_bool:
// ASM: bl .to_bool
// ASM-NEXT: nop
// ASM-NEXT: addi %r3,%r3,1
// ASM-NEXT: ld
// OFF-LABEL: .add_bool:
// OFF: bl .to_bool
// OFF-NEXT: nop
// OFF-NEXT: rldicl %r3,%r3,0,56

// A negative char as an index: no extension between the call and the
// address arithmetic.
int index_char(int a) { return table[to_char(a) + 128]; }
// ASM-LABEL: .index_char:
// ASM: bl .to_char
// ASM-NEXT: nop
// ASM-NOT: ext
// ASM: lwa

// The sum of an int result is extended for the return.
int add_int(int a) { return to_int(a) + 1; }
// ASM-LABEL: .add_int:
// ASM: bl .to_int
// ASM-NEXT: nop
// ASM-NEXT: addi %r3,%r3,1
// ASM-NEXT: extsw %r3,%r3
