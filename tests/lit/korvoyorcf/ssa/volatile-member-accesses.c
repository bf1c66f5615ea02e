// Each access of a member has the qualifiers of its own object: a const
// access of a member made earlier in the unit does not make a later
// volatile access of it plain (its first store was dropped as overwritten),
// and a volatile access does not make a later plain one volatile.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.s %s
// RUN: FileCheck %s < %t.s

struct S { int a; int b; int c[4]; };

int peek(const struct S *p) { return p->a + p->b + p->c[1]; }

volatile struct S vs;

void twice(void) { vs.a = 1; vs.a = 2; }
// CHECK-LABEL: .twice:
// CHECK-COUNT-2: stw
// CHECK-NOT: stw
// CHECK: bclr

void twice_through(volatile struct S *p) { p->a = 1; p->a = 2; }
// CHECK-LABEL: .twice_through:
// CHECK-COUNT-2: stw
// CHECK-NOT: stw
// CHECK: bclr

void element_twice(void) { vs.c[1] = 1; vs.c[1] = 2; }
// CHECK-LABEL: .element_twice:
// CHECK-COUNT-2: stw
// CHECK-NOT: stw
// CHECK: bclr

int read_twice(volatile struct S *p) { return p->b + p->b; }
// CHECK-LABEL: .read_twice:
// CHECK-COUNT-2: lwa
// CHECK: bclr

void spin(volatile struct S *p) { while (p->b == 0) ; }
// CHECK-LABEL: .spin:
// CHECK: ..L.[[LOOP:[0-9]+]]:
// CHECK-NEXT: lwa
// CHECK: beq 0, ..L.[[LOOP]]

struct T { int x; };
int peek_volatile(volatile struct T *p) { return p->x; }
void plain_twice(struct T *p) { p->x = 1; p->x = 2; }
// CHECK-LABEL: .plain_twice:
// CHECK: stw
// CHECK-NOT: stw
// CHECK: bclr
