// -Xuntested: the transformations kept for it run, and it turns the
// rebuild of the alias vectors (-Xnewalias) on. A division by a value the
// optimiser finds to be 1 becomes a copy ("divide_by_one"), signed and
// unsigned; without the control the division stays. The bits a product
// may have set follow from the lowest bits its operands may have: a
// multiple of 8 times a multiple of 12 ends in five zero bits, which only
// -Xuntested tells. Results are diffed
// with the reference build, and the alias vectors rebuilt under
// -Xnewalias and -Xuntested leave the programs' output as it was.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -Xuntested -tt33,0x4001 -c %s -s %t/u.o | FileCheck %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -Xuntested=0 -tt33,0x4001 -c %s -s %t/n.o | FileCheck --check-prefix=OFF %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -Xuntested -tt33,0x20 -c %s -s %t/m.o | FileCheck --check-prefix=MASK %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -tt33,0x20 -c %s -s %t/m0.o | FileCheck --check-prefix=MASK-OFF %s
// RUN: powerpc64-linux-gnu-objdump -d %t/u.o | FileCheck --check-prefix=ASM %s
// RUN: powerpc64-linux-gnu-objdump -d %t/n.o | FileCheck --check-prefix=ASM-OFF %s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xuntested" %S/../../../e2e/run-c.sh %s' > %t/u
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3 -Xuntested" %S/../../../e2e/run-c.sh %s' > %t/u3
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xnewalias=1" %S/../../../e2e/run-c.sh %s' > %t/na
// RUN: diff %t/ref %t/u
// RUN: diff %t/ref %t/u3
// RUN: diff %t/ref %t/na

#include <stdio.h>

int g[4];
int *saved;

__attribute__((noinline)) void keep(int *p) { saved = p; }
__attribute__((noinline)) void bump(void) {
  if (saved) saved[1] += 5;
  g[1] += 7;
}

int divide(int x, int k) {
  int d = 0;
  for (int i = 0; i < 1; ++i) d += 1;
  return x / d + (int)((unsigned)x / (unsigned)d) + k;
}

// Two local arrays, one of them handed out: the call may change it (and
// the global), never the other; a volatile object is read as often as
// the source says.
volatile int vg;
int arrays(int i) {
  int a[8], b[8];
  for (int j = 0; j < 8; ++j) {
    a[j] = j;
    b[j] = 10 * j;
  }
  a[i] = 3;
  b[i] = 4;
  keep(b);
  int s = a[1] + b[1] + g[1] + vg;
  bump();
  s += a[1] + b[1] + g[1] + vg;
  return s + a[i] + b[i];
}

__attribute__((noinline)) unsigned product(unsigned a, unsigned b) { return (a * 8) * (b * 12); }

int main(void) {
  int v[] = {0, 1, -1, 7, -7, 2147483647, -2147483647 - 1, 12345};
  for (int i = 0; i < 8; ++i) printf("%d %d %u\n", divide(v[i], i), arrays(i & 7), product(v[i], v[7 - i]));
  printf("%d %d\n", g[1], vg);
  return 0;
}

// CHECK: fix_alias_vecs
// CHECK: rebuild_ostrel_alias_vectors
// CHECK: OPT 388 2 # "divide_by_one"
// OFF: fix_alias_vecs
// OFF-NOT: rebuild_ostrel_alias_vectors
// OFF-NOT: "divide_by_one"
// ASM-LABEL: <.divide>:
// ASM-NOT: divw
// ASM: blr
// ASM-OFF-LABEL: <.divide>:
// ASM-OFF: divw
// MASK-LABEL: {{^}}product:-
// MASK: [ffffffe0] {{.*}} OP_UMPY
// MASK-OFF-LABEL: {{^}}product:-
// MASK-OFF-NOT: [ffffffe0]
// MASK-OFF: OP_UMPY({{.*}},96)
