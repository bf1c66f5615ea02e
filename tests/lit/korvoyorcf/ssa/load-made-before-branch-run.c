// A load may be made at the end of a block whose every successor either
// leads to it (post-dominated by its block) or first loads or stores the
// same bytes at the same address with nothing between that may not come
// back (205, then 199 for both loads): a sortedness check reads v[i]
// beside v[i - 1] from the second pass on and v[i] again for the hash,
// and now reads it once, before the test of the pass. Where the other
// path reads only v[i - 1], or calls a routine before it reads v[i], the
// load stays where it was (the call could end the program before the
// access; the rldicl for v[i - 1] stays there too, as nothing shows the
// walk's register holds the pointer before the call). The programs print
// what the reference prints, with the step on and off.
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
static int a[40];
int calls;
NOINLINE int note(int x) { calls++; return x; }

NOINLINE unsigned sorted_hash(const int *v, int n) {
  unsigned h = 0;
  for (int i = 0; i < n; i++) {
    if (i && v[i - 1] > v[i]) return 0;
    h = h * 31 + (unsigned)v[i];
  }
  return h;
}
// OPT: opt: {{.*}} sorted_hash/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [205:
// OPT: opt: {{.*}} sorted_hash/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [199:
// OPT: opt: {{.*}} sorted_hash/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [199:
// CHECK-LABEL: .sorted_hash:
// CHECK:     ..L.[[TOP:[0-9]+]]:
// CHECK-NEXT:  cmpwi 0,%r{{[0-9]+}},0
// CHECK-NEXT:  lwa %r[[V:[0-9]+]],0(%r[[P:[0-9]+]])
// CHECK-NEXT:  beq 0, ..L.[[H:[0-9]+]]
// CHECK-NEXT:  lwa %r[[U:[0-9]+]],-4(%r[[P]])
// CHECK-NEXT:  cmpw 0,%r[[U]],%r[[V]]
// CHECK:     ..L.[[H]]:
// CHECK-NOT:   lwa
// CHECK:       bdnz 0, ..L.[[TOP]]

NOINLINE unsigned above_zero(const int *v, int n) {
  unsigned h = 0;
  for (int i = 0; i < n; i++) {
    if (i && v[i - 1] < 0) return h;
    h = h * 31 + (unsigned)v[i];
  }
  return h;
}
// OPT-NOT: above_zero/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [205:
// CHECK-LABEL: .above_zero:
// CHECK:       beq 0, ..L.[[H2:[0-9]+]]
// CHECK-NEXT:  rldicl %r[[Q:[0-9]+]],%r{{[0-9]+}},0,32
// CHECK-NEXT:  lwa %r{{[0-9]+}},-4(%r[[Q]])
// CHECK:     ..L.[[H2]]:
// CHECK-NEXT:  sldi
// CHECK-NEXT:  lwa %r{{[0-9]+}},0(%r{{[0-9]+}})

NOINLINE unsigned after_call(const int *v, int n) {
  unsigned h = 0;
  for (int i = 0; i < n; i++) {
    if (i && note(v[i - 1]) > v[i]) return 0;
    h = h * 31 + (unsigned)v[i];
  }
  return h;
}
// OPT-NOT: after_call/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [205:
// CHECK-LABEL: .after_call:
// CHECK:       beq 0, ..L.[[H3:[0-9]+]]
// CHECK-NEXT:  rldicl %r[[R:[0-9]+]],%r[[W:[0-9]+]],0,32
// CHECK-NEXT:  lwa %r3,-4(%r[[R]])
// CHECK-NEXT:  bl .note
// CHECK-NEXT:  nop
// CHECK-NEXT:  lwa %r{{[0-9]+}},0(%r[[W]])
// CHECK:     ..L.[[H3]]:
// CHECK:       lwa %r{{[0-9]+}},0(%r[[W]])

int main(void) {
  for (int i = 0; i < 40; i++) a[i] = i * 3 - 7;
  printf("%u %u %u\n", sorted_hash(a, 40), above_zero(a, 40), after_call(a, 40));
  a[20] = -100;
  printf("%u %u %u %u\n", sorted_hash(a, 40), sorted_hash(a, 1), above_zero(a + 3, 37), after_call(a, 40));
  printf("%d\n", calls);
  return 0;
}
