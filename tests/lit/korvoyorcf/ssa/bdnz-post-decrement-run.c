// while (n--) loops count in the count register (61): the latch tests the
// value from before the decrement, the guard in front the value before
// the first one, and that value is the number of passes. Counts of 0, 1
// and more, unsigned and int, a limit other than 0, counting up
// (while (i++ != l)), the count's final value read after the loop; near
// misses stay as they are: a do-while with no guard, an ordering test.
// Every result is diffed with the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -Xopt_disable=61"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x10 -s %t/a.s %s > %t/opt.out
// RUN: FileCheck --check-prefix=OPT %s < %t/opt.out
// RUN: FileCheck --check-prefix=ASM %s < %t/a.s

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xopt_disable=61: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))

NOINLINE void copy_bytes(char *d, const char *s, unsigned n) {
  while (n--) *d++ = *s++;
}
// OPT-DAG: copy_bytes{{.*}}[61:variable iteration loop converted to bdnz
// ASM-LABEL: .copy_bytes:
// ASM: bdnz
// ASM: bclr

NOINLINE void fill_ints(int *d, int n, int v) {
  while (n--) *d++ = v;
}
// OPT-DAG: fill_ints{{.*}}[61:variable iteration loop converted to bdnz

NOINLINE int down_to_three(char *d, unsigned n) {
  int k = 0;
  while (n-- != 3) d[k++] = 'a' + (char)k;
  return k;
}
// OPT-DAG: down_to_three{{.*}}[61:variable iteration loop converted to bdnz

NOINLINE int up_to(char *d, int i, int l) {
  int k = 0;
  while (i++ != l) d[k++] = (char)('0' + i % 10);
  return k;
}
// OPT-DAG: up_to{{.*}}[61:variable iteration loop converted to bdnz

// The count's final value after the loop: -1 (all ones).
NOINLINE unsigned left_after(char *d, unsigned n) {
  while (n--) *d++ = 'x';
  return n;
}

// Near misses: no guard (the body runs before the first test), an
// ordering test.
NOINLINE int no_guard(char *d, unsigned n) {
  int k = 0;
  do d[k++] = 'y';
  while (n--);
  return k;
}
NOINLINE int ordered(char *d, int n) {
  int k = 0;
  while (n-- > 2) d[k++] = 'z';
  return k;
}

int main(void) {
  static const char src[] = "abcdefghijklmnopqrstuvwxyz";
  for (unsigned n = 0; n <= 9; n++) {
    char d[40] = {0};
    int w[12] = {0};
    copy_bytes(d, src, n);
    fill_ints(w, (int)n, (int)n + 100);
    int s = 0;
    for (int k = 0; k < 12; k++) s += w[k];
    char e[40] = {0}, f[40] = {0}, g[40] = {0}, h[40] = {0}, u[40] = {0};
    int k1 = n >= 3 ? down_to_three(e, n) : -1;
    int k2 = up_to(f, -(int)n, 2);
    unsigned left = left_after(g, n);
    int k3 = no_guard(h, n), k4 = ordered(u, (int)n);
    printf("%u: [%s] %d [%s]%d [%s]%d %u [%s]%d [%s]%d [%s]\n", n, d, s, e, k1, f, k2, left, h, k3, u, k4, g);
  }
  return 0;
}
