// Volatile accesses keep their order in the scheduled block, loads and
// stores alike, even where their addresses are known apart: the schedule
// before allocation ordered only volatile loads among themselves, so
// stores to two volatile members were interleaved and a volatile load
// moved above a volatile store to the other member.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.s %s
// RUN: FileCheck %s < %t.s

struct T { volatile int a; volatile int b; };

void stores(struct T *s) { s->a = 1; s->a = 2; s->b = 3; s->b = 4; }
// CHECK-LABEL: .stores:
// CHECK: stw {{%r[0-9]+}},0(%r3)
// CHECK: stw {{%r[0-9]+}},0(%r3)
// CHECK: stw {{%r[0-9]+}},4(%r3)
// CHECK: stw {{%r[0-9]+}},4(%r3)
// CHECK: bclr

int load_store(volatile struct T *s) { int x = s->a; s->b = x + 1; return s->a; }
// CHECK-LABEL: .load_store:
// CHECK: lwa {{%r[0-9]+}},0(%r3)
// CHECK: stw {{%r[0-9]+}},4(%r3)
// CHECK: lwa {{%r[0-9]+}},0(%r3)
// CHECK: bclr

typedef volatile int vint;
struct U { vint a; int pad; vint b; };
void typedef_members(struct U *u, int v) { u->b = v; u->a = v + 1; u->b = v + 2; }
// CHECK-LABEL: .typedef_members:
// CHECK: stw {{%r[0-9]+}},8(%r3)
// CHECK: stw {{%r[0-9]+}},0(%r3)
// CHECK: stw {{%r[0-9]+}},8(%r3)
// CHECK: bclr
