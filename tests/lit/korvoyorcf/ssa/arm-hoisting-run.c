// Arm hoisting (351): of an if/else that does not become a select, an arm
// that is safe to run on either path moves into the test block when the
// other arm may trap (a division), or the shorter arm does when both are
// safe. An instruction moves only while the other arm cannot see its
// result (it overwrites it first, or the result is its TN's only value)
// and the test does not read it. Diffed with the reference at each level.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x12 -s %t/o.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/o.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xopt_disable=351 -s %t/off.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t/off.s
// RUN: powerpc-linux-gnu-gcc -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: qemu-ppc %t/ref > %t/ref.out
// RUN: for f in "-O2" "-O3" "-O2 -Xbranchless=2" "-O2 -Xopt_disable=351"; do \
// RUN:   sh -c "KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS='$f -Xfusedmadd=0' %S/../../../e2e/run-c.sh %s" > %t/ours || exit 1; \
// RUN:   diff %t/ref.out %t/ours || exit 1; \
// RUN: done
#include <stdio.h>

#define NI __attribute__((noinline))

// The dividing arm stays; the other arm runs before the branch, which then
// skips the division only.
NI int divarm(int a, int b, int c) {
  int x;
  if (a > c) x = a / b;
  else x = b * 3 + c;
  return x + 1;
}
// OPT: opt: {{ *[0-9]+}} divarm/{{ *}}/BB{{[0-9]+ *}} [351:empty diamond pattern bb({{[0-9]+}})]
// OPT: hoist_arm
// ASM-LABEL: .divarm:
// ASM: add
// ASM: ble
// ASM-NEXT: divw
// ASM-NEXT: ..L.{{[0-9]+}}:
// OFF-LABEL: .divarm:
// OFF: divw
// OFF-NEXT: b ..L.

// Both arms safe: the first (as short as the other) runs in the test block
// and the other arm overwrites its results.
NI int both(int a, int b) {
  int x, y;
  if (a < b) { x = a + 1; y = b; }
  else { x = b - 2; y = a << 1; }
  return x * y;
}
// OPT: opt: {{ *[0-9]+}} both/{{ *}}/BB{{[0-9]+ *}} [351:empty diamond pattern bb({{[0-9]+}})]
// OPT: hoist_arm

// The test's own operand is written in the arm: nothing moves past the
// compare that reads it.
NI int own_operand(int a, int b) {
  if (a < b) { a = a + 5; b = a; }
  else { a = b - 1; b = 0; }
  return a * 10 + b;
}

// The other arm reads the variable before writing it: the arm's write
// must not reach it.
NI int read_first(int a, int b) {
  int x = a;
  if (a < b) x = b * 2;
  else { b = x + 1; x = b - a; }
  return x + b;
}

// Both arms divide: nothing moves.
NI int both_trap(int a, int b, int c) {
  int x;
  if (c) x = a / b;
  else x = b / a;
  return x;
}

// Arms in a loop whose other arm keeps the value for the next iteration.
NI int in_loop(int n, const int *v) {
  int keep = 0, s = 0;
  for (int i = 0; i < n; i++) {
    int t;
    if (v[i] & 1) t = v[i] / 3 + keep;
    else { t = keep; keep = v[i]; }
    s += t;
  }
  return s + keep;
}

int main(void) {
  static const int v[] = {7, 4, 9, 10, 3, 3, 8, 1};
  printf("%d %d %d\n", divarm(9, 2, 1), divarm(1, 5, 4), divarm(-8, 3, -9));
  printf("%d %d %d\n", both(1, 4), both(7, 2), both(3, 3));
  printf("%d %d %d\n", own_operand(1, 4), own_operand(7, 2), own_operand(3, 3));
  printf("%d %d %d\n", read_first(1, 4), read_first(7, 2), read_first(3, 3));
  printf("%d %d\n", both_trap(9, 2, 1), both_trap(3, 12, 0));
  printf("%d %d\n", in_loop(8, v), in_loop(3, v));
  return 0;
}
