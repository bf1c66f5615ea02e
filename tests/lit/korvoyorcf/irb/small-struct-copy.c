// Small structures are copied member by member (up to
// -Xmaxfldsnumstructcopy members, 6 by default, and while the step gate
// allows it); the rest go by units chosen from the alignments.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -s %t.s %s
// RUN: FileCheck %s --check-prefix=MEMBERS < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xmaxfldsnumstructcopy=0 -s %t0.s %s
// RUN: FileCheck %s --check-prefix=UNITS < %t0.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xmax_opts=1 -s %t1.s %s
// RUN: FileCheck %s --check-prefix=UNITS < %t1.s

struct P { int a; short b; char c; };
void copy_p(struct P *d, const struct P *s) { *d = *s; }
// MEMBERS-LABEL: .copy_p:
// MEMBERS: stw
// MEMBERS: sth
// MEMBERS: stb
// MEMBERS: bclr
// UNITS-LABEL: .copy_p:
// UNITS-NOT: sth
// UNITS-NOT: stb
// UNITS: bclr

// Three members over a budget of two.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xmaxfldsnumstructcopy=2 -s %t2.s %s
// RUN: FileCheck %s --check-prefix=UNITS < %t2.s

// An array member costs one per element: three plus two.
struct A { int n[3]; short t, u; };
void copy_a(struct A *d, const struct A *s) { *d = *s; }
// MEMBERS-LABEL: .copy_a:
// MEMBERS-COUNT-3: stw
// MEMBERS-COUNT-2: sth
// MEMBERS: bclr
