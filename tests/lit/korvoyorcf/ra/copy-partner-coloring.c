// A value chosen in the arms of a branch and the values copied into it
// share a register where one dies at the copy and the other is made there
// (global allocation's sharing at edge blocks, asked for by the copy): the
// copy goes.  In the merge loop the arm that takes v[j] copies nothing;
// the saturating add's loop keeps no copy of the sum.  The program prints
// what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck %s < %t/o2.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-Xreg=2 -Xmopt=1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same

#include <stdio.h>

// CHECK-LABEL: {{^}}.merge:
// CHECK:       lwa
// CHECK:       lwa
// CHECK:       cmpw
// CHECK:       {{^}}	or	
// CHECK-NOT:   {{^}}	or	
// CHECK:       bclr
int merge(int *t, const int *v, int i, int mid, int j, int hi) {
  int k = 0;
  while (i < mid && j < hi) t[k++] = v[i] <= v[j] ? v[i++] : v[j++];
  return k;
}

// CHECK-LABEL: {{^}}.add_sat:
// CHECK:       mtctr
// CHECK-NOT:   {{^}}	or	
// CHECK:       bdnz
void add_sat(short *d, const short *s, int n) {
  for (int i = 0; i < n; i++) {
    int v = d[i] + s[i];
    d[i] = (short)(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
  }
}

int main(void) {
  int v[12] = {1, 4, 9, 9, 12, 30, -2, 3, 9, 10, 11, 40}, t[12];
  int k = merge(t, v, 0, 6, 6, 12);
  for (int i = 0; i < k; i++) printf("%d ", t[i]);
  short d[5] = {30000, -30000, 5, 32767, -1}, s[5] = {5000, -5000, 7, 0, -32768};
  add_sat(d, s, 5);
  for (int i = 0; i < 5; i++) printf("%d ", d[i]);
  printf("\n");
  return 0;
}
