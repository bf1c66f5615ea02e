// Variable-length arrays and alloca read last just before their scope
// closes, one array's scope closing before another is made, arrays made
// and given back in every turn of a loop, and alloca in such a scope:
// diffed with the reference build at -O2 and -O3.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O2" %S/../../../e2e/run-c.sh %s' > %t/o2
// RUN: diff %t/ref %t/o2
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) KORVO_E2E_CFLAGS="-O3" %S/../../../e2e/run-c.sh %s' > %t/o3
// RUN: diff %t/ref %t/o3
#include <stdio.h>

int vla_last(int n, int k) {
  int a[n];
  for (int i = 0; i < n; i++) a[i] = i * k;
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i];
  return s + a[n - 1];
}

int alloca_last(int n, int k) {
  int *a = __builtin_alloca(n * sizeof(int));
  for (int i = 0; i < n; i++) a[i] = i + k;
  return a[0] + a[n - 1];
}

long long vla_scopes(int n, int k) {
  long long t = 0;
  {
    int b[n];
    for (int i = 0; i < n; i++) b[i] = i ^ k;
    for (int i = 0; i < n; i++) t += b[i];
    t += b[n / 2];
  }
  int c[n + 1];
  for (int i = 0; i <= n; i++) c[i] = (int)t + i;
  for (int i = 0; i <= n; i++) t += c[i] * 3;
  return t + c[n];
}

int alloca_in_scope(int n, int k) {
  int r;
  {
    int v[n];
    int *a = __builtin_alloca((n + 2) * sizeof(int));
    for (int i = 0; i < n; i++) { v[i] = i; a[i] = i * k; }
    r = a[n - 1] + v[n - 1];
  }
  return r;
}

// A new array each turn; the previous turn's is given back first.
long long vla_per_turn(int rounds, int n) {
  long long t = 0;
  for (int r = 0; r < rounds; r++) {
    short d[n + r];
    for (int i = 0; i < n + r; i++) d[i] = (short)(i * r - 7);
    t = t * 3 + d[n + r - 1] + d[0];
  }
  return t;
}

// Two-dimensional: the rows' addresses come from the size kept at entry.
double vla_matrix(int n) {
  double m[n][n + 1];
  for (int i = 0; i < n; i++)
    for (int j = 0; j <= n; j++) m[i][j] = i * 0.5 + j;
  return m[n - 1][n] + m[0][0];
}

int main(void) {
  static const int sizes[] = {1, 2, 3, 7, 72, 73, 100, 1000, 5000};
  for (unsigned i = 0; i < sizeof sizes / sizeof sizes[0]; i++) {
    int n = sizes[i];
    printf("%d: %d %d %lld %d %lld %g\n", n, vla_last(n, 3), alloca_last(n, -5), vla_scopes(n, 0x55),
           alloca_in_scope(n, 9), vla_per_turn(5, n), vla_matrix(n < 100 ? n : 100));
  }
  return 0;
}
