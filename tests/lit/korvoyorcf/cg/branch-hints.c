// -Xbranchhint puts each block's static prediction (here from
// __builtin_expect) into the BO of its conditional branch: "+" when the
// branch is predicted taken (BO 7), "-" when not (BO 6); without the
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
// The prediction stays with the compare when its block joins the entry.
int rare(int x) { if (__builtin_expect(x > 3, 0)) return g(x); return x + 1; }
// CHECK-LABEL: .rare:
// CHECK:       ble+ 0, ..L.{{[0-9]+}} # bc 7,1

int often(int x) { if (__builtin_expect(x > 3, 1)) return g(x); return x + 1; }
// CHECK-LABEL: .often:
// CHECK:       ble- 0, ..L.{{[0-9]+}} # bc 6,1

// Expected true, each leg of && is; expected false, each leg of || is
// (here under a !, which swaps the targets and not the prediction).
int both(int x, int y) { if (__builtin_expect(x > 3 && y < 2, 1)) return g(x); return x + 1; }
// CHECK-LABEL: .both:
// CHECK:       ble- 0, [[OUT:..L.[0-9]+]] # bc 6,1
// CHECK:       bge- 0, [[OUT]] # bc 6,0

int none(int x, int y) { if (!__builtin_expect(x > 3 || y < 2, 0)) return g(x); return x + 1; }
// CHECK-LABEL: .none:
// CHECK:       bgt- 0, [[OUT:..L.[0-9]+]] # bc 14,1
// CHECK:       blt- 0, [[OUT]] # bc 14,0

// PLAIN-NOT: {{b(eq|ne|lt|gt|le|ge)[+-] }}

// OBJ: ble+
// OBJ: ble-
