// Arrays of run-time size on the stack: each loop iteration allocates
// anew and the stack pointer comes back at the end of the block and on
// continue, break, goto and return (100000 iterations stay at one depth),
// recursion, parameters of array type (`int a[n][m]`), pointers to such
// arrays (`int (*p)[m]`, p + 1 steps by the run-time row), typedefs sized
// where they are reached, and arrays beside alloca and an over-aligned
// local. Run at -O0 and -Xmopt=1; the output must equal the reference
// build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: diff %t.ref %t.ours
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xmopt=1 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.o1
// RUN: diff %t.ref %t.o1
#include <stdio.h>
#include <stdlib.h>

void *alloca(unsigned);

// The address of a local of a callee: where the caller's stack ends.
unsigned long stack_mark(void) {
  char c[4];
  unsigned long r = (unsigned long)c;
  return r;
}

int loops(int iters) {
  unsigned long first = 0, last = 0;
  long total = 0;
  for (int i = 0; i < iters; i++) {
    int n = 50 + (i % 7);
    int a[n];
    a[0] = i;
    a[n - 1] = n;
    total += a[0] % 3 + a[n - 1];
    if (i == 0) first = stack_mark();
    if (i % 7 == 0) last = stack_mark();
    if (i % 5 == 1) continue;
    if (i == iters - 1) break;
  }
  int k = 0;
  while (1) {
    double d[k % 9 + 1];
    d[0] = k;
    if (++k == iters) break;
  }
  printf("loops: same depth %d, total %ld, k %d\n", first == last, total, k);
  return 0;
}

int goto_loop(int iters) {
  unsigned long first = 0, last = 0;
  int i = 0;
again:
  {
    int b[i % 3 + 20];
    b[0] = i;
    if (i == 0) first = stack_mark();
    last = stack_mark();
    if (++i < iters) goto again;
  }
  printf("goto: same depth %d\n", first == last);
  return 0;
}

int early_return(int n) {
  int a[n];
  for (int i = 0; i < n; i++) a[i] = i;
  if (n > 3) return a[n - 1] + a[2];
  return -1;
}

int recurse(int depth) {
  int a[depth + 1];
  for (int i = 0; i <= depth; i++) a[i] = depth;
  if (depth == 0) return a[0];
  return a[depth] + recurse(depth - 1);
}

void fill(int n, int m, int a[n][m]) {
  for (int i = 0; i < n; i++)
    for (int j = 0; j < m; j++) a[i][j] = i * m + j;
  printf("fill: sizeof *a %u\n", (unsigned)sizeof *a);
}

int sum_square(int n, double a[n][n]) {
  double s = 0;
  for (int i = 0; i < n; i++) s += a[i][i];
  return (int)s;
}

int main(void) {
  loops(100000);
  goto_loop(100000);
  unsigned long before = stack_mark();
  printf("return: %d %d, same depth %d\n", early_return(10), early_return(2), before == stack_mark());
  printf("recursion: %d\n", recurse(200));

  int n = 3, m = 4;
  int (*p)[m] = malloc(n * sizeof *p);
  fill(n, m, p);
  printf("rows: %d %d %d\n", p[1][2], p[2][3], (int)((char *)(p + 1) - (char *)p));
  int (*q)[m] = p;
  q++;
  printf("step: %d %d\n", (*q)[0], (int)(q - p));
  free(p);

  double sq[m][m];
  for (int i = 0; i < m; i++)
    for (int j = 0; j < m; j++) sq[i][j] = i == j ? i + 1 : 0;
  printf("diagonal: %d\n", sum_square(m, sq));

  typedef int T[n];
  n = 10;
  T t;
  t[2] = 7;
  printf("typedef: %u %u %d\n", (unsigned)sizeof(T), (unsigned)sizeof t, t[2]);

  char *block = alloca(100);
  int big __attribute__((aligned(64))) = 5;
  double d[m + 1];
  block[0] = 1;
  d[m] = 2.5;
  printf("alloca: %d %d %g %d\n", block[0], big, d[m], (int)((unsigned long)&big % 64));
  return 0;
}
