// A loop whose iterator is shifted left by a literal each pass (s <<= 1)
// from a known first value up to a known limit has a fixed trip count,
// found by running the shifts as the machine does: it counts down in the
// count register (64) and, when small, is unrolled whole. Cases: the
// test of s < 32 (5 passes, unrolled), s != 0 (32 passes, until the bit
// leaves the word), a step of 2 bits to an inclusive limit. Near misses
// keep their test: a limit known only at run time, a shift by a variable
// amount. Every result is diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -Xopt_disable=64"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x10 -s %t/a.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck %s < %t/a.s

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xopt_disable=64: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

NOINLINE unsigned ungray(unsigned g) {
  for (unsigned s = 1; s < 32; s <<= 1) g ^= g >> s;
  return g;
}
// OPT-DAG: ungray{{.*}}[64:fixed iteration loop converted to bdnz
// OPT-DAG: ungray{{.*}}[385:fixed_iteration_loop_unrolled
// CHECK-LABEL: .ungray:
// CHECK-NOT: {{cmplwi|bdnz}}
// CHECK: bclr

NOINLINE unsigned until_zero(unsigned x) {
  unsigned h = 0;
  for (unsigned s = 1; s != 0; s <<= 1) h = h * 3 + ((x & s) != 0);
  return h;
}
NOINLINE unsigned by_fours(unsigned x) {
  unsigned t = 0;
  for (unsigned s = 3; s <= 1000; s <<= 2) t += x / s;
  return t;
}
// OPT-DAG: until_zero{{.*}}[64:fixed iteration loop converted to bdnz
// OPT-DAG: by_fours{{.*}}[64:fixed iteration loop converted to bdnz
// CHECK-LABEL: .until_zero:
// CHECK: mtctr
// CHECK: bdnz

// Near misses.
NOINLINE unsigned to_limit(unsigned g, unsigned lim) {
  for (unsigned s = 1; s < lim; s <<= 1) g ^= g >> (s & 31);
  return g;
}
NOINLINE unsigned by_variable(unsigned g, unsigned k) {
  for (unsigned s = 1; s < 1024; s <<= (k & 3) + 1) g += s;
  return g;
}
// OPT-NOT: {{to_limit|by_variable}}{{.*}}[64:
// CHECK-LABEL: .to_limit:
// CHECK: cmplw
// CHECK-LABEL: .by_variable:
// CHECK: cmplwi

int main(void) {
  static const unsigned xs[] = {0u, 1u, 2u, 3u, 0x80000000u, 0xffffffffu, 0x12345678u, 0xdeadbeefu, 1000u, 65535u};
  for (int i = 0; i < (int)(sizeof xs / sizeof xs[0]); i++) {
    unsigned x = xs[i];
    printf("%u: %u %u %u %u %u %u\n", x, ungray(x ^ (x >> 1)), until_zero(x), by_fours(x), to_limit(x, 1u + i * 1000u),
           to_limit(x, 0x80000000u), by_variable(x, (unsigned)i));
  }
  return 0;
}
