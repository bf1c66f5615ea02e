// Global allocation gives a range no register is free for throughout a
// register it shares with ranges it meets only inside a block where one
// value dies and the other is made: at the top of that block the dying
// value moves into a TN of its own.  Here ten hot values take ten of the
// preserved registers across the calls and eight pairs share the rest;
// before, one of each pair lived in memory (ten reloads in `after`, now
// fewer than ten).  In `before` the made values come before the dying
// ones are read, with calls between.  The program prints what the
// reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt14,1 -tt14,2 -s %t/o2.s %s > %t/o2.trace
// RUN: grep 'Edge coloring\|^\[GRA\]' %t/o2.trace | FileCheck --check-prefix=TRACE %s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-Xreg=2 -Xmopt=1" "-Xreg=1 -Xmopt=1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same
// RAN-NEXT: -Xreg=1 -Xmopt=1: same

// The range being coloured is the dying one and moves.
// TRACE: Edge coloring LR{{[0-9]+}} (TN[[X:[0-9]+]]) shares "r{{[0-9]+}}" with LR{{[0-9]+}} (TN{{[0-9]+}}) in BB:{{[0-9]+}}: TN[[X]] moves to TN{{[0-9]+}}
// TRACE: [GRA],"after",{{[0-9]}}+
// The range being coloured is the one made: the other moves.
// TRACE-NEXT: Edge coloring LR{{[0-9]+}} (TN{{[0-9]+}}) shares "r{{[0-9]+}}" with LR{{[0-9]+}} (TN[[Y:[0-9]+]]) in BB:{{[0-9]+}}: TN[[Y]] moves to TN{{[0-9]+}}
// TRACE: [GRA],"before"
// Floating registers share alike.
// TRACE: Edge coloring LR{{[0-9]+}} (TN{{[0-9]+}}) shares "f{{[0-9]+}}"
// TRACE: [GRA],"floats"

#include <stdio.h>

__attribute__((noinline)) int h(int v) { return v * 7 + 3; }

#define EACH_W(M) M(0) M(1) M(2) M(3) M(4) M(5) M(6) M(7) M(8) M(9)
#define EACH_X(M) M(0) M(1) M(2) M(3) M(4) M(5) M(6) M(7)
#define DECL_W(i) int w##i = h(i);
#define DECL_X(i) int x##i = h(100 + i);
#define STEP_W(i) w##i += h(k + i);
#define MIX_W(i) w##i ^= h(k + i);
#define STEP_X(i) x##i -= k;
#define SUM_W(i) + w##i
#define SUM_Y(i) + y##i * (i + 1)

// The y values are made where the x values die: each pair shares a
// register, the x value moving out of it at the top of that block.
int after(int n) {
  EACH_W(DECL_W)
  EACH_X(DECL_X)
  for (int k = 0; k < n; ++k) { EACH_W(STEP_W) }
  if (n > 2) n = h(n);
#define MAKE_Y(i) int y##i = x##i * (i + 3) + h(i);
  EACH_X(MAKE_Y)
  for (int k = 0; k < n; ++k) { EACH_W(MIX_W) }
  return 0 EACH_W(SUM_W) EACH_X(SUM_Y);
}

// The x values are the hot ones and the y values are made before the x
// values die, with calls between: the local allocator keeps the moved x
// values elsewhere (in memory across the calls).
int before(int n) {
  EACH_W(DECL_W)
  EACH_X(DECL_X)
  for (int k = 0; k < n; ++k) { EACH_W(STEP_W) EACH_X(STEP_X) }
  if (n > 2) n = h(n);
#define EARLY_Y(i) int y##i = h(i + 50);
#define LATE_Y(i) y##i += x##i;
  EACH_X(EARLY_Y)
  EACH_X(LATE_Y)
  for (int k = 0; k < n; ++k) { EACH_W(MIX_W) }
  return 0 EACH_W(SUM_W) EACH_X(SUM_Y);
}

// The `after` shape in floating registers (twelve hot values).
__attribute__((noinline)) double hd(double v) { return v * 2.0 + 1.0; }
#define EACH_V(M) EACH_W(M) M(10) M(11)
#define DECL_V(i) double v##i = hd(i);
#define DECL_U(i) double u##i = hd(100 + i);
#define STEP_V(i) v##i += hd(k + i);
#define MIX_V(i) v##i -= hd(k + i);
#define SUM_V(i) + v##i
#define SUM_T(i) + t##i * (i + 1)
double floats(int n) {
  EACH_V(DECL_V)
  EACH_X(DECL_U)
  for (int k = 0; k < n; ++k) { EACH_V(STEP_V) }
  if (n > 2) n = (int)hd(n);
#define MAKE_T(i) double t##i = u##i * (i + 3) + hd(i);
  EACH_X(MAKE_T)
  for (int k = 0; k < n; ++k) { EACH_V(MIX_V) }
  return 0 EACH_V(SUM_V) EACH_X(SUM_T);
}

int main(void) {
  printf("%d %d %d %d %.1f %.1f\n", after(3), after(6), before(3), before(6), floats(3), floats(6));
  return 0;
}
