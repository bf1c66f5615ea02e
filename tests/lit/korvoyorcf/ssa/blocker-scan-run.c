// With -tc223 copy removal finds the instructions that block it by a scan
// of each block (392) instead of from each reader (226): a redefinition
// of a copy's source moves after the node that reads the copy, past the
// calls and arguments that follow it. The moves happen in the pointer
// walks below, and the program prints what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tc223 -I%S/../../../e2e/include -tt33,0x10 -s %t/scan.s %s > %t/scan.txt
// RUN: FileCheck --check-prefix=SCAN %s < %t/scan.txt
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2 -tc223" %S/../../../e2e/run-c.sh %s' > %t/ours
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: diff %t/ref.out %t/ours
// SCAN-NOT: [226:
// SCAN: opt: {{ *[0-9]+}} sum/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [392:blocking_instruction_moved_forwards2
// SCAN: opt: {{ *[0-9]+}} fill/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [392:blocking_instruction_moved_forwards2
#include <stdio.h>

__attribute__((noinline)) int twice(int v) { return 2 * v; }

int sum(int *p, int n) {
  int s = 0;
  while (n-- > 0) {
    int *q = p;
    p = p + 1;
    s += *q;
  }
  return s;
}

void fill(int *p, int n, int v) {
  while (n-- > 0)
    *p++ = v;
}

// The copy's reader is an argument of a call; the redefinition of its
// source is read after the call.
int around_call(int a, int b) {
  int c = a;
  a = a + b;
  int d = twice(c);
  return d * 10 + a;
}

int walk_calls(int *p, int n) {
  int s = 0;
  while (n-- > 0) {
    int *q = p;
    p++;
    s += twice(*q) + (int)(p - q);
  }
  return s;
}

int main(void) {
  int a[16];
  fill(a, 16, 3);
  a[5] = 11;
  printf("%d %d %d %d\n", sum(a, 16), around_call(4, 5), walk_calls(a, 16), a[15]);
  return 0;
}
