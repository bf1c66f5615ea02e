// An extension carried round a loop moves to the loop's exit (57): the
// counter's users after the loop that read more than its low word read
// the extension made at the start of the exit block. That extension
// redefines the counter's TN, so the users there that read the low word
// alone must read it too: they kept the value from inside the loop and
// the graph checks stopped with an internal error. Run with the checks
// on against the reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x100 -I%S/../../../e2e/include -s %t/a.o %s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -tt33,0x100" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: diff %t/ref %t/ours
#include <stdio.h>

static volatile int counts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 255, 256, 257};

int main(void) {
  unsigned long long h = 0;
  for (unsigned c = 0; c < sizeof counts / sizeof counts[0]; c++) {
    int n = counts[c];
    int m = 0, j = n;
    do { m += j; } while (--j > 0);
    h = h * 131 + (unsigned long long)(m * 13);
    printf("%d: %d\n", n, m);
  }
  printf("%llu\n", h);
  return 0;
}
