// Pointers made as s + k (a pointer variable, or an inlined routine's
// parameter &s[k]) are zero extensions of the sum; read only as addresses
// they become s with k in the displacement (166), as s[k] itself is.  The
// accesses then share s as their base, so memory optimisation tells them
// apart: p[0] and q[0] are loaded once in pick, and the loop of rounds
// keeps the four words in registers.  Disabled, every pointer is an add
// and an extension (rldicl) read at displacement 0.  The program prints
// what the reference build prints.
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

// CHECK-LABEL: {{^}}.pick:
// CHECK-NOT:   rldicl
// CHECK:       lwz {{%r[0-9]+}},16(%r3)
// CHECK-NOT:   rldicl
// CHECK:       lwz {{%r[0-9]+}},20(%r3)
// CHECK-NOT:   lwz {{%r[0-9]+}},20(%r3)
// CHECK:       stw {{%r[0-9]+}},16(%r3)
// CHECK:       bclr
// OFF-LABEL:   {{^}}.pick:
// OFF:         rldicl
// OFF:         lwz {{%r[0-9]+}},0(
NOINLINE unsigned pick(unsigned *s) {
  unsigned *p = s + 4, *q = s + 5;
  *p += *q;
  return *s + *q;
}

static void mix(unsigned *a, unsigned *b) {
  *a += *b;
  *b ^= *a << 3 | *a >> 29;
}

// CHECK-LABEL: {{^}}.rounds:
// CHECK:       mtctr
// CHECK-NEXT:  ..L.[[LOOP:[0-9]+]]:
// CHECK-NOT:   {{lwz|stw|rldicl}}
// CHECK:       bdnz 0, ..L.[[LOOP]]
// OFF-LABEL:   {{^}}.rounds:
// OFF:         ..L.[[LOOP:[0-9]+]]:
// OFF:         stw
// OFF:         bdnz 0, ..L.[[LOOP]]
NOINLINE void rounds(unsigned *s, int n) {
  for (int i = 0; i < n; i++) {
    mix(&s[0], &s[2]);
    mix(&s[1], &s[3]);
    mix(&s[3], &s[0]);
    mix(&s[2], &s[1]);
  }
}

int main(void) {
  unsigned s[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  printf("%u\n", pick(s));
  printf("%u %u\n", s[4], s[5]);
  rounds(s, 13);
  for (int i = 0; i < 4; i++) printf("%u ", s[i]);
  printf("\n");
  return 0;
}
