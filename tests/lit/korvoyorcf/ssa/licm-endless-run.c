// A loop that never ends once its invariant work has moved before it is a
// cycle of blocks with nothing in them; the memory dependence search from
// a store before it walks that cycle and gives up instead of spinning, so
// the program compiles and runs as the reference does.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: diff %t/ref.out %t/ours
#include <stdio.h>

int g, h;

void spin_if(int a, int b) {
  g = a;
  if (a > b)
    for (;;) h = a * b;
  g = b;
}

void spin_while(int a, int b) {
  g = a;
  while (a > b) h = a + b;
  g += b;
}

int main(void) {
  spin_if(2, 3);
  printf("%d %d\n", g, h);
  spin_while(4, 5);
  printf("%d %d\n", g, h);
  return 0;
}
