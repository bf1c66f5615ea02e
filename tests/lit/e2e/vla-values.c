// Arrays of run-time size: values, sizes, sizeof evaluated where C99 says
// (a type name's bound each time, the declaration's once), rows and
// pointer steps by run-time sizes, several arrays in one block, nested
// blocks, a statement expression, jumps out of their scope, elements and
// arrays aligned beyond the stack's 16 bytes. Run at -O0
// and -Xmopt=1; the output must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: diff %t.ref %t.ours
// RUN: sh -c 'KORVO_E2E_CFLAGS=-Xmopt=1 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.o1
// RUN: diff %t.ref %t.o1
#include <stdio.h>
#include <string.h>

struct pt { short x; double y; };
static int calls;
static int next(int v) { calls++; return v; }
int side(int n) {
  int i = 0;
  int a[next(n)][n + 1];          /* bound evaluated once */
  size_t s1 = sizeof(int[n++]);   /* evaluated: n changes */
  size_t s2 = sizeof a[i++];      /* row of a VLA: operand evaluated */
  size_t s3 = sizeof a;
  printf("side %u %u %u n=%d i=%d calls=%d\n", (unsigned)s1, (unsigned)s2, (unsigned)s3, n, i, calls);
  return 0;
}
int nested(int n) {
  int total = 0;
  for (int k = 1; k <= n; k++) {
    struct pt ps[k];
    for (int j = 0; j < k; j++) { ps[j].x = (short)j; ps[j].y = j * 0.5; }
    {
      char names[k][8];
      for (int j = 0; j < k; j++) snprintf(names[j], sizeof names[j], "n%d", j);
      total += (int)strlen(names[k - 1]) + ps[k - 1].x + (int)(ps[k - 1].y * 2);
      if (k == 3) continue;
      switch (k) {
      case 2: { long w[k * 2]; w[0] = 5; total += (int)w[0]; break; }
      default: break;
      }
    }
    if (k == n) break;
  }
  return total;
}
int stmt_expr(int n) {
  int r = ({ int t[n]; t[0] = n * 2; t[0]; });
  return r;
}
int gotos(int n) {
  int r = 0;
  {
    int a[n];
    a[0] = 3;
    if (n > 2) goto out;
    r = 1;
  }
out:
  r += 10;
  for (int i = 0; i < 3; i++) {
    double big[n * 100];
    big[n * 100 - 1] = i;
    if (i == 1) goto done;
  }
done:
  return r;
}
int multi(int a, int b) {
  int x[a], y[b], z[a + b];
  for (int i = 0; i < a; i++) x[i] = i;
  for (int i = 0; i < b; i++) y[i] = 100 + i;
  for (int i = 0; i < a + b; i++) z[i] = i < a ? x[i] : y[i - a];
  int s = 0;
  for (int i = 0; i < a + b; i++) s += z[i];
  return s + (int)(sizeof z / sizeof z[0]);
}
int diff3(int n, int m) {
  int grid[n][m][2];
  int (*p)[m][2] = grid;
  int (*q)[m][2] = &grid[n - 1];
  grid[n - 1][m - 1][1] = 77;
  return (int)(q - p) * 1000 + q[0][m - 1][1] + (int)sizeof *q + (int)sizeof **q;
}
int sum1(int n) {
  int a[n];
  for (int i = 0; i < n; i++) a[i] = i * 3;
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i];
  return s + (int)sizeof a;
}
double mat(int n, int k) {
  double m[n][k];
  for (int i = 0; i < n; i++)
    for (int j = 0; j < k; j++) m[i][j] = i * 10 + j;
  printf("sizeof m=%u row=%u\n", (unsigned)sizeof m, (unsigned)sizeof m[0]);
  return m[n - 1][k - 1] + m[1][0];
}
typedef struct { double d; } __attribute__((aligned(64))) A64;
int aligned(int n, int pad) {
  char spacer[pad];
  spacer[0] = 1;
  A64 v[n];
  int w[n] __attribute__((aligned(128)));
  v[n - 1].d = 1.5;
  w[0] = spacer[0];
  return (((unsigned long)&v[0] % 64) == 0) + (((unsigned long)w % 128) == 0) * 10 + (int)sizeof v;
}
int main(void) {
  printf("%d\n", sum1(10));
  printf("%g\n", mat(4, 3));
  int n = 5;
  char buf[n + 1];
  for (int i = 0; i < n; i++) buf[i] = 'a' + i;
  buf[n] = 0;
  n = 9;
  printf("%s %u\n", buf, (unsigned)sizeof buf);
  printf("%u\n", (unsigned)sizeof(int[n][3]));
  side(4);
  printf("nested %d\n", nested(5));
  printf("stmt %d\n", stmt_expr(21));
  printf("gotos %d %d\n", gotos(5), gotos(1));
  printf("multi %d\n", multi(3, 4));
  printf("diff3 %d\n", diff3(4, 3));
  for (int pad = 1; pad < 200; pad += 13) printf("%d ", aligned(3, pad));
  printf("\n");
  return 0;
}
