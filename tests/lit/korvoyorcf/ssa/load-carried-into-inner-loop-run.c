// A load in a loop whose value comes from the last iteration (a store of
// the bytes there) and from outside, where reaching it would take more
// than one load (an outer loop round a call that may write the bytes), is
// made once at the end of the block entering the loop and carried round
// in a register (205, 199), and the loop's store of it moves after the
// loop (207): a generator's state updated by every pass of an inner loop
// whose outer loop calls routines stays out of memory in the inner loop.
// Where the loop also writes through a pointer that may reach the state,
// the load and the store stay in the loop. The programs print what the
// reference prints, with the step on and off.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x110 -s %t/on.s %s > %t/opt
// RUN: FileCheck --check-prefix=OPT %s < %t/opt
// RUN: FileCheck %s < %t/on.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -Xopt_disable=205"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xopt_disable=205: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))
#define N 64
static int a[N], b[N];
static unsigned seed = 12345;
static unsigned rnd(void) { seed = seed * 1103515245u + 12345u; return seed >> 8; }
NOINLINE int total(const int *v) {
  int s = 0;
  for (int i = 0; i < N; i++) s += v[i];
  return s;
}
NOINLINE unsigned change_seed(unsigned x) { seed ^= x; return seed; }

// The generator's state in an inner loop whose outer loop calls a routine
// (which may change it): read once where the inner loop is entered, kept
// in a register through it and stored once after it.
NOINLINE int fill(int reps) {
  int h = 0;
  for (int r = 0; r < reps; r++) {
    for (int i = 0; i < N; i++) a[i] = (int)(rnd() % 1000) - 500;
    h += total(a);
    change_seed((unsigned)h);
  }
  return h;
}
// OPT: opt: {{.*}} fill/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [205:
// OPT: opt: {{.*}} fill/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [207:
// CHECK-LABEL: .fill:
// CHECK:       lwz %r{{[0-9]+}},seed@l(%r[[S:[0-9]+]])
// CHECK-NOT:   seed
// CHECK:       mtctr
// CHECK-NEXT: ..L.[[L:[0-9]+]]:
// CHECK-NOT:   seed
// CHECK:       bdnz 0, ..L.[[L]]
// CHECK-NEXT:  stw %r{{[0-9]+}},seed@l(%r[[S]])

// The state also read through a pointer the loop may write: it stays in
// memory.
NOINLINE int fill_through(int *p, int reps) {
  int h = 0;
  for (int r = 0; r < reps; r++) {
    for (int i = 0; i < N; i++) { b[i] = (int)(rnd() % 1000); *p += 1; }
    h += total(b);
    change_seed((unsigned)h);
  }
  return h;
}
// OPT-NOT: fill_through/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [207:
// CHECK-LABEL: .fill_through:
// CHECK:       mtctr
// CHECK-NEXT: ..L.[[M:[0-9]+]]:
// CHECK-NEXT:  lwz %r{{[0-9]+}},seed@l(%r[[T:[0-9]+]])
// CHECK:       stw %r{{[0-9]+}},seed@l(%r[[T]])
// CHECK:       bdnz 0, ..L.[[M]]

int main(void) {
  printf("%d %u\n", fill(3), seed);
  printf("%d %u\n", fill_through((int *)&seed, 2), seed);
  int x = 0;
  printf("%d %u %d\n", fill_through(&x, 2), seed, x);
  return 0;
}
