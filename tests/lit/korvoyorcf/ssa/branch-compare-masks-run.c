// An equality branch on two masked values tests one masked value against
// zero: (x & m) == (y & m) becomes ((x ^ y) & m) == 0 for one mask value m
// in a register (315), (x & m) == (x & n) becomes ((m ^ n) & x) == 0 (316),
// and two equal constant masks give ((x ^ y) & M) == 0 (317). With
// -Xuntested a rotated and masked value tested against zero (a bit-field
// or a shifted field) tests the same bits of the unrotated value (376).
// Level 5 keeps every compare as written; without -Xuntested the rotate
// stays. Results are diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -Xuntested -tt33,0x10 -c %s -s %t/u.o > %t/u.txt
// RUN: FileCheck --check-prefixes=CHECK,UNTESTED %s < %t/u.txt
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -tt33,0x10 -c %s -s %t/n.o > %t/n.txt
// RUN: FileCheck %s < %t/n.txt
// RUN: FileCheck --check-prefix=OFF %s < %t/n.txt
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xpostopt=5 -I%S/../../../e2e/include -Xuntested -tt33,0x10 -c %s -s %t/l5.o > %t/l5.txt
// RUN: FileCheck --check-prefix=LEVEL5 %s < %t/l5.txt
// RUN: powerpc64-linux-gnu-objdump -d %t/u.o | FileCheck --check-prefix=ASM %s
// RUN: powerpc64-linux-gnu-objdump -d %t/n.o | FileCheck --check-prefix=ASM-OFF %s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -Xuntested" %S/../../../e2e/run-c.sh %s' > %t/u2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3 -Xuntested" %S/../../../e2e/run-c.sh %s' > %t/u3
// RUN: diff %t/ref %t/o2
// RUN: diff %t/ref %t/u2
// RUN: diff %t/ref %t/u3

#include <stdio.h>

struct fields {
  unsigned lo : 3, mid : 5, byte : 8, rest : 15, top : 1;
};

__attribute__((noinline)) int same_mask(unsigned x, unsigned y, unsigned m) { return (x & m) == (y & m) ? 11 : 22; }
__attribute__((noinline)) int same_value(unsigned x, unsigned m, unsigned n) { return (x & m) != (x & n) ? 33 : 44; }
__attribute__((noinline)) int literal_masks(unsigned x) { return (x & 0xff) == (x & 0xf0) ? 12 : 21; }
__attribute__((noinline)) int constant_masks(unsigned x, unsigned y) { return (x & 0xff0) == (y & 0xff0) ? 55 : 66; }
__attribute__((noinline)) int high_masks(unsigned x, unsigned y) {
  return (x & 0x80000001u) != (y & 0x80000001u) ? 1 : 2;
}
__attribute__((noinline)) int mid_field(struct fields *f) { return f->mid ? 3 : 4; }
__attribute__((noinline)) int rest_field(struct fields *f) { return f->rest == 0 ? 5 : 6; }
__attribute__((noinline)) int shifted_byte(unsigned x) { return ((x & 0xff00) >> 8) == 0 ? 7 : 8; }
__attribute__((noinline)) int high_nibble(unsigned x) { return ((x & 0xf0000000u) >> 28) != 0 ? 9 : 10; }

int main(void) {
  static const unsigned v[] = {0, 1, 0x7, 0x8, 0xf8, 0xff, 0x100, 0xff00, 0x10000, 0x7fffffffu,
                               0x80000000u, 0x80000001u, 0xf0000000u, 0x0ffffff0u, 0xffffffffu, 0x12345678u};
  const int n = sizeof v / sizeof v[0];
  int sum = 0;
  for (int i = 0; i < n; ++i) {
    struct fields f;
    __builtin_memcpy(&f, &v[i], sizeof f);
    printf("%d %d %d %d %d %d", mid_field(&f), rest_field(&f), shifted_byte(v[i]), high_nibble(v[i]),
           same_value(v[i], v[(i + 3) % n], v[(i + 5) % n]), same_value(v[i], v[i], v[i]));
    printf(" %d", literal_masks(v[i]));
    for (int j = 0; j < n; ++j)
      sum = sum * 3 + same_mask(v[i], v[j], v[(i + j) % n]) + constant_masks(v[i], v[j]) + high_masks(v[i], v[j]);
    printf(" %d\n", sum);
  }
  return 0;
}

// CHECK-DAG: same_mask{{.*}}[315:compare_of_double_and_converted_to_xor(
// CHECK-DAG: same_value{{.*}}[316:compare_of_double_and_converted_to_xor_lhs(
// CHECK-DAG: literal_masks{{.*}}[316:compare_of_double_and_converted_to_xor_lhs(
// CHECK-DAG: constant_masks{{.*}}[317:compare_of_double_and_converted_to_xor_constant(
// CHECK-DAG: high_masks{{.*}}[317:compare_of_double_and_converted_to_xor_constant(
// UNTESTED-DAG: mid_field{{.*}}[376:rotate_removed_from_test(
// UNTESTED-DAG: rest_field{{.*}}[376:rotate_removed_from_test(
// UNTESTED-DAG: shifted_byte{{.*}}[376:rotate_removed_from_test(
// UNTESTED-DAG: high_nibble{{.*}}[376:rotate_removed_from_test(
// OFF-NOT: [376:
// LEVEL5-NOT: [315:
// LEVEL5-NOT: [316:
// LEVEL5-NOT: [317:
// LEVEL5-NOT: [376:

// The xor of the operands under one and; the field tested where it lies.
// ASM-LABEL: <.same_mask>:
// ASM-NEXT: xor
// ASM-NEXT: and
// ASM-NEXT: cmpwi
// ASM-LABEL: <.literal_masks>:
// ASM-NEXT: clrlwi {{r[0-9]+}},{{r[0-9]+}},28
// ASM-NEXT: cmpwi
// ASM-LABEL: <.constant_masks>:
// ASM-NEXT: xor
// ASM-NEXT: rlwinm {{r[0-9]+}},{{r[0-9]+}},0,20,27
// ASM-LABEL: <.mid_field>:
// ASM: rlwinm {{r[0-9]+}},{{r[0-9]+}},0,3,7
// ASM-LABEL: <.shifted_byte>:
// ASM-NEXT: rlwinm {{r[0-9]+}},{{r[0-9]+}},0,16,23
// ASM-LABEL: <.high_nibble>:
// ASM-NEXT: clrrwi {{r[0-9]+}},{{r[0-9]+}},28
// ASM-OFF-LABEL: <.shifted_byte>:
// ASM-OFF-NEXT: rlwinm {{r[0-9]+}},{{r[0-9]+}},24,24,31
