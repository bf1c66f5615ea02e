// Add and multiply trees: a block's adds, subtracts, multiplies and shifts
// by constants are linear forms over at most four operands; a form that
// shifts and adds build more cheaply than the instructions it replaces is
// rebuilt from them (418). The folding of an add whose operands are
// multiples of one value makes a single multiply of it (53). The graph
// checks are on.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6 -tt33,0x118 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xreg=2 -Xmopt=1 %ssa_level6+418 -s %t2.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t2.s

// 4x + x: five times x by a shift and an add (17 against 20).
long long five(long long x) { long long t = x * 4; return t + x; }
// OPT: opt: {{ *[0-9]+}} five/TN{{[0-9]+ *}}/BB1   [418:add_mul_tree_simplify({{[0-9]+}})]
// ASM-LABEL: .five:
// ASM-NEXT: rldicr [[T:%r[0-9]+]],%r3,2,61
// ASM-NEXT: add %r3,[[T]],%r3
// ASM-NEXT: ..LCRET.five:
// OFF-LABEL: .five:
// OFF-NOT: rldicr
// OFF: ..LCRET.five:

// (x + 5) - x + y: the x cancels.
long long cancel(long long x, long long y) { long long t = x + 5; return t - x + y; }
// ASM-LABEL: .cancel:
// ASM-NEXT: addi %r3,%r4,5
// ASM-NEXT: ..LCRET.cancel:

// 3 - 2x: the literal is loaded and x doubled by a shift.
long long neg(long long x) { long long t = 3 - x; return t - x; }
// ASM-LABEL: .neg:
// ASM-NEXT: addi [[K:%r[0-9]+]],0,3
// ASM-NEXT: rldicr [[D:%r[0-9]+]],%r3,1,62
// ASM-NEXT: subf %r3,[[D]],[[K]]

// Five operands make the form invalid: the adds stay.
long long many(long long a, long long b, long long c, long long d, long long e) { return a + b + c + d + e; }
// ASM-LABEL: .many:
// ASM-COUNT-4: add %r
// ASM-NEXT: ..LCRET.many:

// x * 3 + x over a join's value: one multiply by 4 (53), which the tree
// step then makes a shift.
int joined(int c, int a, int b) { int x = c ? a : b; return x * 3 + x; }
// OPT: find_mpy_add: add=0 mpy=4 num_commons=1 num_adds=1 num_mpys=1 num_old=2 num_new=1
// OPT: opt: {{ *[0-9]+}} joined/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [53:add/mul tree multiply only({{[0-9]+}})]
// ASM-LABEL: .joined:
// ASM: rlwinm %r3,{{%r[0-9]+}},2,0,29
// ASM-NEXT: extsw %r3,%r3
