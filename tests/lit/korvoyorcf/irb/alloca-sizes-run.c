// Blocks from alloca of many sizes (1 to 5000 bytes, constant and
// variable), made in loops, nested in an alloca's own size, in recursion,
// beside a variable-length array and below a call with arguments in
// memory: each block is 16-byte aligned, none overlaps another or the
// frame's locals, and each keeps its bytes across calls. The back chain is
// read at the old stack top and written at the new one after the stack
// pointer moved. Diffed with the reference build at -O0, -O2 and -O3.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o0
// RUN: diff %t/ref %t/o0
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: diff %t/ref %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3" %S/../../../e2e/run-c.sh %s' > %t/o3
// RUN: diff %t/ref %t/o3
#include <stdio.h>
#include <string.h>

static int faults;
static void fault(const char *what, int n) {
  if (faults++ < 10) printf("fault: %s %d\n", what, n);
}

static unsigned checksum(const unsigned char *p, int n) {
  unsigned s = 0;
  for (int i = 0; i < n; i++) s = s * 31 + p[i];
  return s;
}

// Many arguments: the call's argument area lies below the block.
__attribute__((noinline)) static unsigned many(const unsigned char *p, int n, int a, int b, int c, int d, int e,
                                               int f, int g, int h, int i, int j) {
  return checksum(p, n) + a + b + c + d + e + f + g + h + i + j;
}

// One block of n bytes, its frame's locals on either side of it.
__attribute__((noinline)) static unsigned one(int n) {
  volatile unsigned char guard[32];
  memset((void *)guard, 0x5a, sizeof guard);
  unsigned char *p = __builtin_alloca(n);
  if ((unsigned long)p & 15) fault("misaligned", n);
  for (int i = 0; i < n; i++) p[i] = (unsigned char)(i * 7 + n);
  unsigned s = many(p, n, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  for (int i = 0; i < 32; i++)
    if (guard[i] != 0x5a) fault("guard", n);
  if (s != checksum(p, n) + 55) fault("changed by a call", n);
  return s;
}

// Constant sizes: folded decrements, and ones too large for an immediate.
__attribute__((noinline)) static unsigned constants(void) {
  unsigned char *a = __builtin_alloca(1);
  unsigned char *b = __builtin_alloca(288);
  unsigned char *c = __builtin_alloca(5000);
  unsigned char *d = __builtin_alloca(40000);
  a[0] = 1;
  memset(b, 2, 288);
  memset(c, 3, 5000);
  memset(d, 4, 40000);
  if (((unsigned long)a | (unsigned long)b | (unsigned long)c | (unsigned long)d) & 15) fault("misaligned", 0);
  return a[0] + checksum(b, 288) + checksum(c, 5000) + checksum(d, 40000);
}

// Blocks made in a loop all live to the return: none overlaps another.
__attribute__((noinline)) static unsigned in_loop(int rounds) {
  unsigned char *blocks[40];
  int sizes[40];
  for (int r = 0; r < rounds; r++) {
    sizes[r] = (r * 977) % 5000 + 1;
    blocks[r] = __builtin_alloca(sizes[r]);
    memset(blocks[r], r + 1, sizes[r]);
  }
  unsigned s = 0;
  for (int r = 0; r < rounds; r++) {
    for (int i = 0; i < sizes[r]; i++)
      if (blocks[r][i] != r + 1) {
        fault("overlap", r);
        break;
      }
    s += checksum(blocks[r], sizes[r]);
  }
  return s;
}

// An alloca in the size of another.
__attribute__((noinline)) static unsigned nested(int n) {
  char *inner;
  char *outer = __builtin_alloca(n + ((inner = __builtin_alloca(n / 2 + 1)) != 0));
  memset(inner, 'i', n / 2 + 1);
  memset(outer, 'o', n + 1);
  for (int i = 0; i <= n / 2; i++)
    if (inner[i] != 'i') fault("nested", n);
  return checksum((unsigned char *)outer, n + 1) ^ checksum((unsigned char *)inner, n / 2 + 1);
}

// Each level's block stays intact while the deeper levels make theirs.
__attribute__((noinline)) static unsigned recurse(int depth, int n) {
  unsigned char *p = __builtin_alloca(n);
  memset(p, depth, n);
  unsigned below = depth ? recurse(depth - 1, n * 2 + 3) : 0;
  for (int i = 0; i < n; i++)
    if (p[i] != depth) {
      fault("recursion", depth);
      break;
    }
  return below * 3 + checksum(p, n);
}

// alloca beside variable-length arrays, in a loop and in the array's scope.
__attribute__((noinline)) static unsigned with_vla(int n) {
  unsigned s = 0;
  int v[n];
  for (int i = 0; i < n; i++) v[i] = i * 3;
  for (int r = 1; r <= 6; r++) {
    short w[n + r];
    unsigned char *p = __builtin_alloca(r * 700);
    memset(p, r, r * 700);
    for (int i = 0; i < n + r; i++) w[i] = (short)(i - r);
    s = s * 5 + checksum(p, r * 700) + w[n + r - 1] + v[n - 1];
    for (int i = 0; i < n; i++)
      if (v[i] != i * 3) fault("vla", r);
  }
  return s;
}

int main(void) {
  unsigned s = 0;
  for (int n = 1; n <= 5000; n += (n < 300 ? 1 : 37)) s = s * 3 + one(n);
  printf("sizes %u\n", s);
  printf("constants %u\n", constants());
  printf("loop %u\n", in_loop(40));
  printf("nested %u %u\n", nested(1), nested(4999));
  printf("recursion %u\n", recurse(9, 5));
  printf("vla %u\n", with_vla(37));
  printf("faults %d\n", faults);
  return 0;
}
