// A branch on a doubleword compare with a constant that fits the compare's
// immediate field uses cmpdi (cmpldi for unsigned orders) and needs no
// register for the constant: the loop below keeps no zero in a register
// across its calls.  Constants that are not a word's sign extension, or
// do not fit the field (signed -32768..32767, unsigned orders 0..32767),
// are compared from a register.  The program prints what the reference
// build prints for values at the edges of each field.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck %s < %t/o2.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O0" "-O2 -Xfusedmadd=0" "-O3 -Xfusedmadd=0" "-Xreg=2 -Xmopt=1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O0: same
// RAN-NEXT: -O2 -Xfusedmadd=0: same
// RAN-NEXT: -O3 -Xfusedmadd=0: same
// RAN-NEXT: -Xreg=2 -Xmopt=1: same

#include <stdio.h>

int digits(unsigned long long v) {
  int n = 0;
  do {
    putchar('0' + (int)(v % 10));
    v /= 10;
    ++n;
  } while (v != 0);
  return n;
}
// CHECK-LABEL: .digits:
// CHECK:       cmpdi {{[0-7]}},%r{{[0-9]+}},0
// CHECK-NOT:   cmpd {{[0-7]}},
// CHECK:       .size .digits

int signed_edges(long long x) {
  int r = 0;
  if (x == -32768) r |= 1;
  if (x < 32767) r |= 2;
  if (x > -1) r |= 4;
  if (x != 32768) r |= 8;
  if (x >= -32769) r |= 16;
  return r;
}
// CHECK-LABEL: .signed_edges:
// CHECK:       cmpdi {{[0-7]}},%r{{[0-9]+}},-32768
// CHECK:       cmpdi {{[0-7]}},%r{{[0-9]+}},32767
// CHECK:       cmpdi {{[0-7]}},%r{{[0-9]+}},-1
// CHECK:       cmpd {{[0-7]}},
// CHECK:       cmpd {{[0-7]}},
// CHECK:       .size .signed_edges

int unsigned_edges(unsigned long long x) {
  int r = 0;
  if (x < 32767) r |= 1;
  if (x > 100) r |= 2;
  if (x == 0xffffffffffffffffULL) r |= 4;
  if (x <= 65535) r |= 8;
  if (x != 0x80000000ULL) r |= 16;
  if (x >= 0xffffffff80000000ULL) r |= 32;
  return r;
}
// CHECK-LABEL: .unsigned_edges:
// CHECK-DAG:   cmpldi {{[0-7]}},%r{{[0-9]+}},32767
// CHECK-DAG:   cmpldi {{[0-7]}},%r{{[0-9]+}},100
// CHECK-DAG:   cmpdi {{[0-7]}},%r{{[0-9]+}},-1
// CHECK-DAG:   cmpld {{[0-7]}},
// CHECK-DAG:   cmpd {{[0-7]}},
// CHECK-DAG:   cmpld {{[0-7]}},
// CHECK:       .size .unsigned_edges

// A doubleword field test that folding rewrites into a compare of the
// masked value with the shifted constant (it stopped with an internal
// error while deciding whether the constant fits the field).
int field_is(unsigned long long x) { return ((x & 0xf0ULL) >> 4) == 3ULL; }
int field_is_signed(long long x) {
  if (((x & 0xf00LL) >> 8) == 5LL) return 1;
  return 0;
}
// CHECK-LABEL: .field_is:
// CHECK-LABEL: .field_is_signed:

static const long long vals[] = {
    0, 1, -1, 100, 101, 32766, 32767, 32768, -32767, -32768, -32769, 65535, 65536,
    0x7fffffffLL, 0x80000000LL, -0x80000000LL, -0x80000001LL, 0x100000000LL,
    0x7fffffffffffffffLL, -0x7fffffffffffffffLL - 1, 0x30, 0x530, 0x1234567890abc534LL};

int main(void) {
  unsigned i;
  for (i = 0; i < sizeof vals / sizeof vals[0]; ++i) {
    long long x = vals[i];
    int n = digits((unsigned long long)x);
    printf(" %d %d %d %d %d\n", n, signed_edges(x), unsigned_edges((unsigned long long)x),
           field_is((unsigned long long)x), field_is_signed(x));
  }
  return 0;
}
