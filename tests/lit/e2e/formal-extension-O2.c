// Word formals arrive in their registers extended by the callers to their
// types: an int formal used as a word index is shifted in 64 bits (sldi,
// no rlwinm and extsw), negative indexes included, also when the formal is
// written later and for an old-style definition. Every line must equal
// the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
#include <stdio.h>

// CHECK-LABEL: .at:
// CHECK:       sldi [[X:%r[0-9]+]],%r4,2
// CHECK:       lwax {{%r[0-9]+}},%r3,[[X]]
// CHECK:       .size .at,
__attribute__((noinline)) int at(const int *v, int i) { return v[i] * 10 + v[i + 1]; }

// The formal is the start of a scan and is written by it.
// CHECK-LABEL: .scan:
// CHECK:       sldi
// CHECK:       .size .scan,
__attribute__((noinline)) int scan(const int *v, int lo, int limit) {
  while (v[lo] < limit) lo++;
  return lo;
}

// CHECK-LABEL: .old_style:
// CHECK:       sldi
// CHECK:       .size .old_style,
__attribute__((noinline)) int old_style(v, i) const int *v; int i; { return v[i]; }

int main(void) {
  static const int a[10] = {-5, 1, 2, 3, 4, 5, 6, 7, 8, 100};
  const int *mid = a + 5;
  for (int k = 0; k < 8; k++) printf("at %d %d\n", k - 5, at(mid, k - 5));
  printf("scan %d %d\n", scan(mid, -5, 3), scan(a, 2, 50));
  printf("old %d %d\n", old_style(mid, -4), old_style(mid, 4));
  return 0;
}
