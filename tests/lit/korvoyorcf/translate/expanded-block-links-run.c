// Where the simple allocator binds the registers (-O0), a block's links go
// back once its machine instructions are made and serve the instructions
// of the blocks after it. Branches expanded later still tell an empty
// block (a jump passed through to its target) from one whose links went
// back: backward and forward jumps over empty blocks, nested loops with
// empty bodies, goto chains, a switch with fall-throughs and empty cases,
// and a long expression split over many blocks each compute what the
// reference build computes, with and without -g.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in -O0 "-O0 -g" -O1; do \
// RUN:   KORVO_E2E_CFLAGS="$o" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O0: same
// RAN-NEXT: -O0 -g: same
// RAN-NEXT: -O1: same

#include <stdio.h>

#define T4(x, i) x * (i) + x * ((i) + 1) + x * ((i) + 2) + x * ((i) + 3)
#define T16(x, i) T4(x, i) + T4(x, (i) + 4) + T4(x, (i) + 8) + T4(x, (i) + 12)
#define T64(x, i) T16(x, i) + T16(x, (i) + 16) + T16(x, (i) + 32) + T16(x, (i) + 48)
#define T256(x, i) T64(x, i) + T64(x, (i) + 64) + T64(x, (i) + 128) + T64(x, (i) + 192)
#define T1K(x, i) T256(x, i) + T256(x, (i) + 256) + T256(x, (i) + 512) + T256(x, (i) + 768)

// Long enough to be split into many blocks.
int long_sum(int x) { return T1K(x, 70000) + T1K(x, 3) + T1K(x, -90000) + T1K(x, 1 << 20); }

int empty_blocks(int n) {
  int r = 0, i = 0, j;
  while (1) {
    if (i >= n) break;
    for (j = 0; j < i; j++) {
    }
    if (i & 1) {
    } else {
      r += i;
    }
    i++;
  }
  do {
  } while (0);
  for (;;) {
    if (r > 5) goto out;
    r += 7;
    if (r > 100) goto out;
  }
out:
  goto a;
b:
  r *= 3;
  goto c;
a:
  goto b;
c:
  return r;
}

int cases(int x) {
  int r = 0;
  switch (x % 8) {
    case 0:
    case 1:
      break;
    case 2:
      r = 5;
    case 3:
      r += 2;
      break;
    case 4: {
    }
    case 5:
      for (int k = 0; k < x; k++) r += k;
      break;
    default:
      r = -x;
  }
  return r;
}

int main(void) {
  for (int x = -3; x < 12; x++) printf("%d %d %d %d\n", x, long_sum(x), empty_blocks(x), cases(x));
  return 0;
}
