// A zero extension of a pointer whose register is also read as an address
// as it stands, in the same block before the extension or after it with
// no call between, or in a block that dominates it, becomes a copy (186):
// that access shows the register holds the zero-extended pointer. A
// sortedness check reads v[i - 1] beside v[i] only from the second pass
// on (the walk keeps its extension for the pair's block, not dominating
// the latch); v[i - 1] is read through the walk's register with
// displacement -4, no rldicl. Where v[i - 1] is read on a path
// without v[i] the extension stays. The programs print what the
// reference prints, with the step on and off.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x110 -s %t/on.s %s > %t/opt
// RUN: FileCheck --check-prefix=OPT %s < %t/opt
// RUN: FileCheck %s < %t/on.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -Xopt_disable=186"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xopt_disable=186: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))
static int a[40];

NOINLINE unsigned sorted_hash(const int *v, int n) {
  unsigned h = 0;
  for (int i = 0; i < n; i++) {
    if (i && v[i - 1] > v[i]) return 0;
    h = h * 31 + (unsigned)v[i];
  }
  return h;
}
// OPT: opt: {{.*}} sorted_hash/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [186:
// CHECK-LABEL: .sorted_hash:
// CHECK:     ..L.[[TOP:[0-9]+]]:
// CHECK-NOT:   rldicl
// CHECK:       lwa %r{{[0-9]+}},-4(%r{{[0-9]+}})
// CHECK-NOT:   rldicl
// CHECK:       bdnz 0, ..L.[[TOP]]

// v[i - 1] only where v[i] is not read.
NOINLINE int only_below(const int *v, int n) {
  int s = 0;
  for (int i = 1; i < n; i++) {
    if (s & 1) s += v[i - 1];
    else s += v[i] & 3;
  }
  return s;
}
// OPT-NOT: only_below/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [186:
// CHECK-LABEL: .only_below:
// CHECK:       beq
// CHECK-NEXT:  rldicl %r[[Q:[0-9]+]],%r{{[0-9]+}},0,32
// CHECK-NEXT:  lwa %r{{[0-9]+}},-4(%r[[Q]])

int main(void) {
  for (int i = 0; i < 40; i++) a[i] = i * 3 - 7;
  printf("%u %u\n", sorted_hash(a, 40), sorted_hash(a + 5, 30));
  a[20] = -100;
  printf("%u %u %u %u\n", sorted_hash(a, 40), sorted_hash(a, 20), sorted_hash(a, 1), sorted_hash(a + 21, 19));
  printf("%d %d\n", only_below(a, 40), only_below(a + 3, 2));
  return 0;
}
