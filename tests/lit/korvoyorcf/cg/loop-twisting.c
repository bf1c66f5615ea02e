// Loop twisting (debug flag -tc60): a small count-register loop whose top
// block ends in a conditional branch is laid out again.  The top jumps to
// a copy of itself that ends in the count branch; the branch goes to a
// block with the top's test, followed by copies of the rest of the loop;
// when the count runs out, the top's own test leads into the original
// rest, which then leaves the loop.  Without the flag nothing changes, and
// a loop of 20 or more instructions before its bottom stays as it is.
// The twisted programs print what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tc60 -tt16,4 -s %t/on.s %s > %t/on.dump
// RUN: FileCheck %s < %t/on.s
// RUN: grep -c "===== twist_loop" %t/on.dump | FileCheck --check-prefix=TWISTED %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt16,4 -s %t/off.s %s > %t/off.dump
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s
// RUN: not grep -q twist_loop %t/off.dump
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -Xreg=2 -Xmopt=1 -tc60 -s %t/big.s %s
// RUN: FileCheck --check-prefix=BIG %s < %t/big.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2 -tc60" "-Xreg=2 -Xmopt=1 -tc60" "-Os -tc60" "-O3 -tc60"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// Loops left early count too (first_negative and one of main).
// TWISTED: 6
// RAN: -O2 -tc60: same
// RAN-NEXT: -Xreg=2 -Xmopt=1 -tc60: same
// RAN-NEXT: -Os -tc60: same
// RAN-NEXT: -O3 -tc60: same

#include <stdio.h>

// The top's test branches inside the loop (if/else).
// CHECK-LABEL: .mixed:
// CHECK:      mtctr
// CHECK-NEXT: ..L.{{[0-9]+}}:
// CHECK-NEXT: b ..L.[[BM:[0-9]+]]
// CHECK-NEXT: ..L.[[BT:[0-9]+]]:
// CHECK-NEXT: bge 0, ..L.[[ELSE:[0-9]+]]
// CHECK:      ..L.[[ELSE]]:
// CHECK:      ..L.[[BM]]:
// CHECK-NEXT: lwa
// CHECK-NEXT: cmpwi 0,
// CHECK-NEXT: bdnz 0, ..L.[[BT]]
// CHECK-NEXT: ..L.{{[0-9]+}}:
// CHECK-NEXT: bge 0, ..L.[[ELSE2:[0-9]+]]
// CHECK:      ..L.[[ELSE2]]:
// CHECK-NOT:  bdnz
// CHECK:      .size .mixed
// OFF-LABEL:  .mixed:
// OFF:        ..L.[[TOP:[0-9]+]]:
// OFF-NEXT:   lwa
// OFF:        bdnz 0, ..L.[[TOP]]
// 20 instructions before the bottom: not twisted.
// BIG-LABEL:  .weighted:
// BIG:        ..L.[[TOP:[0-9]+]]:
// BIG-NOT:    b ..L.
// BIG:        bge 0,
// BIG:        bdnz 0, ..L.[[TOP]]
// BIG-LABEL:  .first_negative:
// BIG:        b ..L.
// BIG:        bdnz
int mixed(const int *a, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    if (a[i] < 0) s -= a[i];
    else s += a[i] * 2;
  }
  return s;
}
int weighted(const int *a, const int *b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    if (a[i] < b[i]) s -= a[i] * 3 + b[i] * 7 + (a[i] >> 2);
    else s += a[i] * 2 - b[i] * 5 + (b[i] >> 3);
  }
  return s;
}
// The top's test leaves the loop.
int first_negative(const int *a, int n) {
  int i;
  for (i = 0; i < n; i++)
    if (a[i] < 0) break;
  return i;
}

// The top's test skips the rest of the body.
int count_even(const int *a, int n) {
  int c = 0;
  for (int i = 0; i < n; i++) {
    if (a[i] & 1) continue;
    c += a[i];
  }
  return c;
}

// A do-while loop with a test at its top.
unsigned long hash(const unsigned char *p, int n) {
  unsigned long h = 5381;
  int i = 0;
  do {
    if (p[i] > 'm') h = h * 33 + p[i];
    else h ^= p[i];
    i++;
  } while (i < n);
  return h;
}

int main(void) {
  int a[] = {3, -4, 5, 6, -7, 8, 9, 10, -11, 12, 13, 14};
  unsigned char t[] = "the quick brown fox";
  for (int n = 0; n <= 12; n++)
    printf("%d: %d %d %d %lu\n", n, mixed(a, n), first_negative(a + 2, n > 10 ? 10 : n), count_even(a, n),
           hash(t, n ? n : 1));
  return 0;
}
