// With -tc24 the load and store optimisations also shorten live ranges
// (282): a value defined once and read only in later blocks is computed at
// the start of the nearest block dominating its readers, not deeper in
// loops than where it was; a load moves only above no write that may
// touch its bytes. The program prints what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tc24 -I%S/../../../e2e/include -tt33,0x10 -s %t/s.s %s > %t/trace.txt
// RUN: FileCheck --check-prefix=MOVED %s < %t/trace.txt
// RUN: FileCheck --check-prefix=ASM %s < %t/s.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../../e2e/include -tt33,0x10 -s %t/n.s %s > %t/none.txt
// RUN: not grep -q '\[282:' %t/none.txt
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -tc24" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: diff %t/ref.out %t/ours
// MOVED-DAG: opt: {{ *[0-9]+}} late_use/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [282:live range shortened
// MOVED-DAG: opt: {{ *[0-9]+}} late_load/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [282:live range shortened
// ASM-LABEL: .store_between:
// ASM: lwa [[Y:%r[0-9]+]],0(
// ASM: stw
// ASM: or %r3,[[Y]],[[Y]]
#include <stdio.h>

int g;

// The product is read only on one side.
__attribute__((noinline)) int late_use(int a, int b, int c) {
  int x = a * b + c;
  if (c > 0) return a;
  g += 1;
  return x;
}

// The load moves into the branch that reads it: the store of the other
// branch does not lie between.
__attribute__((noinline)) int late_load(int *p, int c) {
  int y = p[3];
  if (c > 0) {
    p[3] = 100;
    return c;
  }
  return y + 1;
}

// A store through another pointer that may be p lies between the load and
// its reader: the load stays.
__attribute__((noinline)) int store_between(int *p, int *q, int c) {
  int y = p[0];
  *q = 7;
  if (c > 0) return y;
  return c;
}

// Values read in a loop stay outside it.
__attribute__((noinline)) int in_loop(int *p, int n, int k) {
  int m = k * 3;
  int s = 0;
  if (n > 0)
    for (int i = 0; i < n; i++) s += p[i] * m;
  return s;
}

int main(void) {
  int a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  printf("%d %d %d\n", late_use(3, 4, 1), late_use(3, 4, -1), g);
  printf("%d %d %d\n", late_load(a, 1), late_load(a, 0), a[3]);
  printf("%d %d\n", store_between(a, a, 1), a[0]);
  printf("%d\n", in_loop(a, 8, 2));
  return 0;
}
