// A sign extension of a signed word the block has just loaded with lwa or
// lwax (nothing between reads or writes it) is a copy: following a chain
// of indexes, c = next[c], extended for the next address, keeps no extsw
// in the loop.  The program prints what the reference build prints.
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

int head[4] = {5, -1, 0, 7}, next_pos[8] = {-1, 0, 1, 2, 3, 2, 4, 6};

// CHECK-LABEL: {{^}}.chain:
// CHECK:       lwax
// CHECK-NOT:   extsw
// CHECK:       bdnz
int chain(const signed char *s, int h, int ch) {
  int c = head[h], tries = 16, n = 0;
  while (c >= 0 && tries--) {
    n += s[c] == ch;
    c = next_pos[c];
  }
  return n;
}

int main(void) {
  signed char s[8] = {1, -3, 1, 1, -3, 1, 2, 1};
  printf("%d %d %d %d\n", chain(s, 0, 1), chain(s, 1, 1), chain(s, 2, 1), chain(s, 3, -3));
  return 0;
}
