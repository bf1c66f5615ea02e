// An add or subtract of a constant beyond 16 bits is addis of the high half
// (rounded for the low half's sign) and addi of the low half, or addis
// alone; constants whose rounded high half does not fit are loaded and
// added. Results are diffed with the reference build at the edges.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: diff %t/ref %t/ours
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s
#include <stdio.h>
#define NOINLINE __attribute__((noinline))

NOINLINE unsigned add_mixed(unsigned x) { return x + 0x12348765u; }
NOINLINE int sub_big(int x) { return x - 100000; }
NOINLINE int add_high_only(int x) { return x + 0x30000; }
NOINLINE int add_edge(int x) { return x + 0x7fff7fff; }
NOINLINE int add_beyond(int x) { return x + 0x7fff8000; }
NOINLINE long long add_wide(long long x, int y) { return x + (long long)y + 0x5678abcd; }
// CHECK-LABEL: .add_mixed:
// CHECK-NEXT: addis %r3,%r3,4661
// CHECK-NEXT: addi %r3,%r3,-30875
// CHECK-LABEL: .sub_big:
// CHECK-NEXT: addis %r3,%r3,-2
// CHECK-NEXT: addi %r3,%r3,31072
// CHECK-LABEL: .add_high_only:
// CHECK-NEXT: addis %r3,%r3,3
// CHECK-NEXT: extsw
// CHECK-LABEL: .add_edge:
// CHECK-NEXT: addis %r3,%r3,32767
// CHECK-NEXT: addi %r3,%r3,32767
// CHECK-LABEL: .add_beyond:
// CHECK-NEXT: addis [[R:%r[0-9]+]],0,32767
// CHECK-NEXT: ori [[R]],[[R]],32768
// CHECK-NEXT: add

int main(void) {
  int vals[] = {0, 1, -1, 0x7fffffff, -0x7fffffff - 1, 0x8000, -0x8000, 123456789};
  for (int i = 0; i < 8; i++) {
    int v = vals[i];
    printf("%08x %d %d %d %d %lld\n", add_mixed((unsigned)v), sub_big(v / 2), add_high_only(v / 2), add_edge(v / 4),
           add_beyond(v / 4), add_wide((long long)v * 3, v));
  }
  return 0;
}
