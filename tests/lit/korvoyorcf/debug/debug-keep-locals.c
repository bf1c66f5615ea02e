// -Xdebuglocals=1 keeps named locals and formals of the routine body alive
// to the routine's end, so a debugger finds them after their last use: with
// the global allocator (-Xreg=2) a value used before a call and never after
// it then sits in a preserved register across the call. Without the
// control, or without register allocation (-Xreg=0), the code is the plain
// one.
// RUN: %korvoyorcf -Xc=mixed -O1 -Xreg=2 -g -Xdebuglocals=1 -s %t.keep.s %s
// RUN: FileCheck --check-prefix=KEEP %s < %t.keep.s
// RUN: %korvoyorcf -Xc=mixed -O1 -Xreg=2 -g -s %t.plain.s %s
// RUN: FileCheck --check-prefix=PLAIN %s < %t.plain.s
// RUN: %korvoyorcf -Xc=mixed -O1 -Xreg=0 -g -Xdebuglocals=1 -s %t.r0a.s %s
// RUN: %korvoyorcf -Xc=mixed -O1 -Xreg=0 -g -s %t.r0b.s %s
// RUN: cmp %t.r0a.s %t.r0b.s

extern int g(int);

int keep(int a) {
  int x = g(a);
  int z = g(x + 1);
  return z;
}

// The formal a and the local x live in preserved registers up to the return.
// KEEP-LABEL: .keep:
// KEEP: std %r30,
// KEEP: std %r31,
// KEEP: or %r31,%r3,%r3
// KEEP: bl .g
// KEEP: extsw %r30,%r3
// KEEP: addi %r3,%r30,1
// KEEP: bl .g
// KEEP: ld %r30,
// KEEP: ld %r31,
// KEEP: .size .keep

// PLAIN-LABEL: .keep:
// PLAIN-NOT: %r3{{[01]}}
// PLAIN: .size .keep
