// Multiplies and divides by constants are made of carrying adds and
// subtracts (addc, subfc), which set the carry bit for nothing unless a
// later instruction reads it.  In optimised code, a routine in which no
// instruction reads the carry (adde, addze, subfe ..., a special-register
// move, inline assembly) writes the plain add and subf, with subf's
// operands the hardware's way round; a routine whose signed division by 4
// reads the carry of its srawi (addze) keeps the carrying forms, and so
// does code built at -O0.  The programs print what the reference build
// prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck %s < %t/o2.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O0 -s %t/o0.s %s
// RUN: FileCheck --check-prefix=O0 %s < %t/o0.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O1: same

#include <stdio.h>

// 31x = 32x - x.
// CHECK-LABEL: {{^}}.times31:
// CHECK:       sldi %r[[X32:[0-9]+]],%r[[X:[0-9]+]],5
// CHECK-NEXT:  subf %r{{[0-9]+}},%r[[X]],%r[[X32]]
// CHECK-NOT:   subfc
// CHECK:       bclr
__attribute__((noinline)) unsigned times31(unsigned x) { return x * 31u; }

// -7x = x - 8x.
// CHECK-LABEL: {{^}}.times_minus7:
// CHECK:       subf
// CHECK-NOT:   subfc
// CHECK:       bclr
__attribute__((noinline)) int times_minus7(int x) { return x * -7; }

// CHECK-LABEL: {{^}}.quarter_times31:
// CHECK:       srawi
// CHECK-NEXT:  addze
// CHECK:       subfc
// CHECK:       bclr
__attribute__((noinline)) int quarter_times31(int x) { return (x / 4) * 31; }

// O0-LABEL: {{^}}.times31:
// O0:       subfc
// O0-LABEL: {{^}}.times_minus7:
__attribute__((noinline)) long long mix(long long a, int b) { return a * 255 + (b / 8) * 1023; }

int main(void) {
  static const int v[] = {0, 1, -1, 7, -9, 123456, -654321, 0x7fffffff, -0x7fffffff - 1};
  for (unsigned i = 0; i < sizeof v / sizeof v[0]; i++)
    printf("%u %d %d %lld\n", times31((unsigned)v[i]), times_minus7(v[i]), quarter_times31(v[i]),
           mix((long long)v[i] << 20, v[i]));
  return 0;
}
