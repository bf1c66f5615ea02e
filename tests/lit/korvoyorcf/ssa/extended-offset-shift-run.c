// A global array indexed by a decremented int, stack[--sp]: the address is
// the zero extension of stack + (sp << 2), the shift often made in 64 bits.
// The extension reads only the low word of the shift, so a rotate and mask
// of sp (its upper word clear) indexes the array's extended start (166), or
// a base below it for stack[sp - 1]: no add and extension per access.
// Disabled, each access adds and extends. The program prints what the
// reference build prints, the bottom and top elements among its accesses.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck %s < %t/o2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xopt_disable=166 -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -Xopt_disable=166"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xopt_disable=166: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

int stack[64];

// CHECK-LABEL: {{^}}.pop:
// CHECK:       rlwinm [[I:%r[0-9]+]],{{%r[0-9]+}},2,0,29
// CHECK-NOT:   add
// CHECK:       lwax {{%r[0-9]+}},{{%r[0-9]+}},[[I]]
// OFF-LABEL:   {{^}}.pop:
// OFF:         rldicl
// OFF-NEXT:    lwa {{%r[0-9]+}},0(
NOINLINE int pop(int sp) { return stack[--sp]; }

// A stack machine: sp is carried round the loop and its shift is made in
// 64 bits; the add reads and writes through one word index.
enum { PUSH, ADD, SUB, STORE, HALT };
typedef struct { int op, arg; } Ins;
int vars[8];
// CHECK-LABEL: {{^}}.run:
// CHECK:       addi [[SP:%r[0-9]+]],[[SP]],-1
// CHECK-NEXT:  rlwinm [[I:%r[0-9]+]],[[SP]],2,0,29
// CHECK-NEXT:  lwax {{%r[0-9]+}},{{%r[0-9]+}},[[I]]
// CHECK-NEXT:  lwax {{%r[0-9]+}},{{%r[0-9]+}},[[I]]
// CHECK-NEXT:  add
// CHECK-NEXT:  stwx {{%r[0-9]+}},{{%r[0-9]+}},[[I]]
// OFF-LABEL:   {{^}}.run:
// OFF:         sldi
// OFF:         rldicl
NOINLINE int run(const Ins *prog) {
  int sp = 0, pc = 0;
  for (;;) {
    Ins in = prog[pc++];
    switch (in.op) {
    case PUSH: stack[sp++] = in.arg; break;
    case ADD: sp--; stack[sp - 1] += stack[sp]; break;
    case SUB: sp--; stack[sp - 1] -= stack[sp]; break;
    case STORE: vars[in.arg] = stack[--sp]; break;
    case HALT: return sp ? stack[sp - 1] : 0;
    }
  }
}

int main(void) {
  for (int i = 0; i < 64; i++) stack[i] = i * i - 100;
  int s = 0;
  for (int sp = 64; sp > 1; sp -= 7) s = s * 3 + pop(sp);
  printf("%d %d %d\n", s, pop(1), pop(64));
  static const Ins prog[] = {{PUSH, 5}, {PUSH, -7}, {ADD, 0}, {STORE, 3}, {PUSH, 40}, {PUSH, 2}, {PUSH, 9},
                             {SUB, 0}, {ADD, 0}, {PUSH, 1}, {STORE, 0}, {HALT, 0}};
  printf("%d %d %d %d\n", run(prog), vars[3], vars[0], stack[0]);
  return 0;
}
