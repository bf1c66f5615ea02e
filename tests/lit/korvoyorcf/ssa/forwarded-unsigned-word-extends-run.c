// An unsigned word read back through its store at -O2: the load (lwz)
// goes, its value forwarded from the stored register, and the forwarded
// copy keeps the zero extension the lwz made wherever the upper word is
// read (a returned unsigned, a widening), as halfwords (lhz) and bytes
// (lbz) already do. Without it usum_back returned 1 - 2 in r3 as
// 0xffffffffffffffff. Where only the low word is used (stored again) the
// copy stays plain. The programs print what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/o2.s %s
// RUN: FileCheck %s < %t/o2.s
// With the load kept (199 disabled) the lwz itself extends.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xopt_disable=199 -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O1: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

// CHECK-LABEL: {{^}}.usum_back:
// CHECK:       subf [[D:%r[0-9]+]],
// CHECK:       rldicl %r3,[[D]],0,32
// CHECK:       bclr
// OFF-LABEL:   {{^}}.usum_back:
// OFF:         lwz %r3,
// OFF:         bclr
NOINLINE unsigned usum_back(unsigned *q, unsigned a, unsigned b) { *q = a - b; return *q; }

// CHECK-LABEL: {{^}}.hsum_back:
// CHECK:       rldicl %r3,{{%r[0-9]+}},0,48
// CHECK:       bclr
NOINLINE unsigned short hsum_back(unsigned short *q, unsigned a, unsigned b) { *q = a - b; return *q; }

// CHECK-LABEL: {{^}}.bsum_back:
// CHECK:       rldicl %r3,{{%r[0-9]+}},0,56
// CHECK:       bclr
NOINLINE unsigned char bsum_back(unsigned char *q, unsigned a, unsigned b) { *q = a - b; return *q; }

// CHECK-LABEL: {{^}}.isum_back:
// CHECK:       extsw %r3,
// CHECK:       bclr
NOINLINE int isum_back(int *q, int a, int b) { *q = a + b; return *q; }

// Widened in the routine: the conversion's own extension.
// CHECK-LABEL: {{^}}.wide_back:
// CHECK:       rldicl %r3,{{%r[0-9]+}},0,32
// CHECK:       bclr
NOINLINE unsigned long long wide_back(unsigned *q, unsigned a, unsigned b) {
  *q = a - b;
  unsigned long long r = *q;
  return r;
}

// Only the low word is read again (stored): no extension.
// CHECK-LABEL: {{^}}.copy_back:
// CHECK-NOT:   rldicl
// CHECK:       bclr
NOINLINE void copy_back(unsigned *q, unsigned *p, unsigned a, unsigned b) {
  *q = a - b;
  *p = *q;
}

// Read back twice, once widened and once as an argument (in either
// order): both zero extensions of the forwarded word leave the same
// register, so one rldicl serves both.
extern int printf(const char *, ...);
// CHECK-LABEL: {{^}}.twice_back:
// CHECK:       rldicl
// CHECK-NOT:   rldicl
// CHECK:       bl .printf
NOINLINE void twice_back(unsigned *q, unsigned a, unsigned b) {
  *q = a - b;
  unsigned long long r = *q;
  printf("%llu %u\n", r + 1, *q);
}
// CHECK-LABEL: {{^}}.twice_back2:
// CHECK:       rldicl
// CHECK-NOT:   rldicl
// CHECK:       bl .printf
NOINLINE void twice_back2(unsigned *q, unsigned a, unsigned b) {
  *q = a - b;
  unsigned v = *q;
  unsigned long long r = *q;
  printf("%u %llu\n", v, r >> 1);
}

// A forwarded word used as an index: its value is the zero-extended word.
static unsigned char table[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
NOINLINE int index_back(unsigned *q, unsigned a, unsigned b) {
  *q = a - b;
  return table[(*q >> 28) & 15] + (int)((unsigned long long)*q >> 31);
}

int main(void) {
  unsigned w, w2;
  unsigned short h;
  unsigned char c;
  int i;
  static const unsigned pairs[][2] = {{1, 2}, {2, 1}, {0, 0x80000000u}, {0xffffffffu, 0}, {5, 0xfffffffbu}};
  for (int k = 0; k < 5; ++k) {
    unsigned a = pairs[k][0], b = pairs[k][1];
    unsigned long long u = usum_back(&w, a, b);
    unsigned long long hu = hsum_back(&h, a, b);
    unsigned long long bu = bsum_back(&c, a, b);
    long long iu = isum_back(&i, (int)a, (int)b);
    copy_back(&w, &w2, a, b);
    printf("%llu %llu %llu %lld %llu %u %d\n", u, hu, bu, iu, wide_back(&w, a, b), w2, index_back(&w, a, b));
    twice_back(&w, a, b);
    twice_back2(&w, a, b);
  }
  return 0;
}
