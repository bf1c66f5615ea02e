// Value ranges of remainders and scaled indexes: an unsigned remainder by
// a literal below 2^31 of a zero-extended value lies in 0..c-1 with its
// upper word clear, and a rotate that keeps a non-negative value's bits
// below bit 31 is a shift with the shifted range; so a counted loop's
// v[i % 20] indexes with no extension in the loop; v[c % 10u] and
// v[s % 30000u] check the remainders' values. The near miss, a remainder
// of an iterator that starts negative, stays signed. Every result is
// diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -Xopt_disable=175"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/a.s %s
// RUN: FileCheck %s < %t/a.s

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xopt_disable=175: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

static int big[40000];

NOINLINE int cyclic_sum(const int *v) {
  int s = 0;
  for (int i = 0; i < 1000; i++) s += v[i % 20];
  return s;
}
NOINLINE int byte_index(unsigned char c) { return big[c % 10u]; }
NOINLINE int short_index(unsigned short s) { return big[s % 30000u]; }
// CHECK-LABEL: .cyclic_sum:
// CHECK: mtctr
// CHECK-NOT: extsw
// CHECK: bdnz

// The near miss.
NOINLINE int from_negative(const int *v) {
  int s = 0;
  for (int i = -500; i < 500; i++) s += v[i % 20 + 19];
  return s;
}
// CHECK-LABEL: .from_negative:
// CHECK: mtctr
// CHECK: mulhw{{[[:space:]]}}
// CHECK: srawi
// CHECK: bdnz

int main(void) {
  int v[20];
  for (int i = 0; i < 20; i++) v[i] = i * 37 - 300;
  for (int i = 0; i < 40000; i++) big[i] = i * 7 + 1;
  int w[40];
  for (int i = 0; i < 40; i++) w[i] = i * i - 100;
  printf("%d %d\n", cyclic_sum(v), from_negative(w));
  static const unsigned xs[] = {0u, 1u, 9u, 10u, 255u, 29999u, 30000u, 30001u, 0xffffu, 0x12345u, 0x7fffffffu,
                                0x80000000u, 0xfffffffeu, 0xffffffffu};
  for (int i = 0; i < (int)(sizeof xs / sizeof xs[0]); i++) {
    unsigned x = xs[i];
    printf("%u: %d %d\n", x, byte_index((unsigned char)x), short_index((unsigned short)x));
  }
  return 0;
}
