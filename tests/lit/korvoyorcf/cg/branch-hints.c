// -Xbranchhint puts each block's static prediction (here from
// __builtin_expect) into the BO of its conditional branch: "+" when the
// branch is predicted taken (BO 15), "-" when not (BO 14); without the
// option the branches carry no hint. The integrated assembler encodes
// the hint bits.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xbranchhint=1 -s %t.s %s
// RUN: FileCheck %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -s %t.plain.s %s
// RUN: FileCheck --check-prefix=PLAIN %s < %t.plain.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xbranchhint=1 -s %t.o %s
// RUN: powerpc64-linux-gnu-objdump -d %t.o | FileCheck --check-prefix=OBJ %s

int g(int);

// The branch around the call is taken when the test fails: likely here.
int rare(int x) { if (__builtin_expect(x > 3, 0)) return g(x); return x + 1; }
// CHECK-LABEL: .rare:
// CHECK:       beq+ 0, ..L.{{[0-9]+}} # bc 15,2

int often(int x) { if (__builtin_expect(x > 3, 1)) return g(x); return x + 1; }
// CHECK-LABEL: .often:
// CHECK:       beq- 0, ..L.{{[0-9]+}} # bc 14,2

// PLAIN-NOT: {{b(eq|ne|lt|gt|le|ge)[+-] }}

// OBJ: beq+
// OBJ: beq-
