// Routines taking and returning structures by value are inlined at -O2:
// file-static ones up to -Xautoinlinesize times -Xinlinehotfactor.  The
// structure formals are bound to the actuals (their register pieces are not
// needed), the result goes straight into the caller's temporary, and the
// program runs as the reference build does, also where the result is the
// caller's own result, an argument, or overlaps the target.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O2 -Xautoinlinesize=0" "-O1 -Xautoinlinesize=200"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; \
// RUN: done > %t/runs
// RUN: FileCheck %s < %t/runs
// CHECK: -O2: same
// CHECK-NEXT: -O2 -Xautoinlinesize=0: same
// CHECK-NEXT: -O1 -Xautoinlinesize=200: same
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xinlinereport=1 -s %t/o2.s %s > %t/report
// RUN: FileCheck --check-prefix=REPORT %s < %t/report
// RUN: FileCheck --check-prefix=CODE %s < %t/o2.s
// REPORT-LABEL: Inlining for caller-function: step
// REPORT-DAG: Inlined routine: add
// REPORT-DAG: Inlined routine: clampv
// REPORT-LABEL: Inlining for caller-function: main
// REPORT: Inlined routine: step
// REPORT-NOT: routine: keep
// REPORT: Inlined routine count
// The plain add of two pairs leaves no copy through the stack.
// CODE-LABEL: .sum_pairs:
// CODE-NOT: bl .
// CODE-NOT: stw
// CODE: bclr 20,0
// CODE-LABEL: .main:
// CODE: bl .keep
#include <stdio.h>
typedef struct { int x, y; } Vec2;
typedef struct { double d; } One;                 // one scalar: travels as it
typedef struct { double a; float b; int c; } Mixed;  // pieces in float registers
typedef struct { int v[20]; } Big;                // partly in memory
static Vec2 add(Vec2 a, Vec2 b) { Vec2 r = {a.x + b.x, a.y + b.y}; return r; }
static Vec2 clampv(Vec2 v) { if (v.x < 0) v.x = -v.x; if (v.y > 100) v.y = 200 - v.y; return v; }
static Vec2 step(Vec2 p, Vec2 d) {
  p = clampv(add(p, d));
  return p;
}
static One twice(One o) { o.d *= 2; return o; }
static Mixed mix(Mixed m, int k) { m.a += k; m.b -= k; m.c *= k; return m; }
static Big bump(Big b, int k) { for (int i = 0; i < 20; i++) b.v[i] += k * i; return b; }
// A structure travelling member by member is returned in registers.
typedef struct __attribute__((d64_abi)) { int a; double d; } D64;
static D64 make_d64(int k) { D64 r = {k - 100, k * 1.5}; return r; }
__attribute__((noinline)) static int keep(int x) { return x * 3 + 1; }
static Vec2 swap(Vec2 v) { Vec2 r = {v.y, v.x}; return r; }
// The result is this routine's own result: stored through its hidden address.
static Vec2 add3(Vec2 a, Vec2 b, Vec2 c) { return add(add(a, b), c); }
int sum_pairs(Vec2 *p, Vec2 *q) { Vec2 r = add(*p, *q); return r.x + r.y; }
struct node { struct node *next; Vec2 pos; } nodes[3];
int main(void) {
  Vec2 p = {5, 90}, d = {-7, 6};
  for (int i = 0; i < 4; i++) p = step(p, d);
  printf("%d %d\n", p.x, p.y);
  p = swap(p);  // the target is also the argument
  printf("%d %d\n", p.x, p.y);
  Vec2 *q = &p;
  *q = add(*q, *q);  // through a pointer to the argument
  printf("%d %d\n", p.x, p.y);
  for (int i = 0; i < 3; i++) {
    nodes[i].next = i < 2 ? &nodes[i + 1] : 0;
    nodes[i].pos.x = i;
    nodes[i].pos.y = -i;
  }
  for (struct node *n = nodes; n; n = n->next) n->pos = step(n->pos, p);
  for (int i = 0; i < 3; i++) printf("%d %d\n", nodes[i].pos.x, nodes[i].pos.y);
  Vec2 a3 = add3(p, d, swap(d));
  printf("%d %d %d\n", a3.x, a3.y, sum_pairs(&p, &d));
  One o = {1.5};
  o = twice(twice(o));
  Mixed m = {1.25, 2.5f, 3};
  m = mix(mix(m, 2), 3);
  printf("%g %g %g %d\n", o.d, m.a, (double)m.b, m.c);
  Big b;
  for (int i = 0; i < 20; i++) b.v[i] = i;
  b = bump(bump(b, 1), 2);
  printf("%d %d %d\n", b.v[0], b.v[7], b.v[19]);
  D64 e = make_d64(keep(7));
  printf("%d %g\n", e.a, e.d);
  return 0;
}
