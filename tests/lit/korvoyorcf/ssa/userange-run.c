// -Xuserange: the SSA optimiser answers compares from the value ranges
// it works out (a masked value against a bound it cannot reach, a value
// whose sign the mask settles, unsigned compares of values never
// negative) and takes a value whose range is one number as that
// constant. Without it those tests stay. Set on the command line or by a
// pragma for the routines after it; every case is run on values around
// its bounds and diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -s %t/plain.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -Xuserange -s %t/range.s %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -DPRAGMA -s %t/pragma.s %s
// RUN: FileCheck --check-prefix=PLAIN --input-file=%t/plain.s %s
// RUN: FileCheck --check-prefix=RANGE --input-file=%t/range.s %s
// RUN: FileCheck --check-prefix=PRAGMA --input-file=%t/pragma.s %s
// PLAIN-LABEL: .above:
// PLAIN:       cmpwi 0,%r{{[0-9]+}},300
// PLAIN-LABEL: .sign:
// PLAIN:       cmpwi 0,%r{{[0-9]+}},0
// PLAIN-LABEL: .unsigned_below:
// PLAIN:       cmplwi
// RANGE-LABEL: .above:
// RANGE-NOT:   cmp
// RANGE:       .size .above
// RANGE-LABEL: .sign:
// RANGE-NOT:   cmp
// RANGE:       .size .sign
// RANGE-LABEL: .unsigned_below:
// RANGE-NOT:   cmp
// RANGE:       .size .unsigned_below
// PRAGMA-LABEL: .above:
// PRAGMA:       cmpwi 0,%r{{[0-9]+}},300
// PRAGMA-LABEL: .sign:
// PRAGMA-NOT:   cmp
// PRAGMA:       .size .sign
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in -O2 "-O2 -Xuserange" "-O3 -Xuserange" "-O2 -DPRAGMA"; do \
// RUN:   KORVO_E2E_CFLAGS="$o" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RAN:      -O2: same
// RAN-NEXT: -O2 -Xuserange: same
// RAN-NEXT: -O3 -Xuserange: same
// RAN-NEXT: -O2 -DPRAGMA: same
#include <stdio.h>

__attribute__((noinline)) int above(int c) {
  int x = c & 0xff;
  if (x > 300) return 1;
  return 2;
}
#ifdef PRAGMA
#pragma control userange=1
#endif
__attribute__((noinline)) int sign(int c) {
  int y = (c & 0x10) | 1;
  return y < 0 ? 3 : 4;
}
__attribute__((noinline)) int unsigned_below(unsigned c) {
  unsigned x = (c & 7) + 2;
  return x < 10u ? 5 : 6;
}
// Ranges that leave the answer open keep their test.
__attribute__((noinline)) int open_range(int c) {
  int x = (c & 3) + 4;
  return x * 10 == 50 ? 7 : 8;
}
__attribute__((noinline)) int equal_apart(int c) {
  int x = (c & 0xf) + 16;
  return x == 15 ? 9 : x != 40 ? 10 : 11;
}
__attribute__((noinline)) int loop_sum(int n) {
  int s = 0;
  for (int i = 0; i < 10; i++) {
    int v = (n + i) & 0x3f;
    if (v <= 63) s += v;
    if (v >= 64) s -= 1000;
  }
  return s;
}

int main(void) {
  static const int probes[] = {0, 1, 2, 0xf, 0x10, 0x7f, 0xff, 0x100, 300, 301, -1, -2, -300, 0x7fffffff,
                               (int)0x80000000, 12345};
  for (unsigned i = 0; i < sizeof probes / sizeof probes[0]; i++) {
    int c = probes[i];
    printf("%d: %d %d %d %d %d %d\n", c, above(c), sign(c), unsigned_below((unsigned)c), open_range(c),
           equal_apart(c), loop_sum(c));
  }
  return 0;
}
