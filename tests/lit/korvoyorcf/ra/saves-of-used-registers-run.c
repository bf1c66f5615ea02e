// An optimised routine saves and restores the preserved registers it
// writes, not every register from the lowest of them up to r31 or f31:
// the allocator may leave holes (main below writes r14-r23 and r27-r31,
// not r24-r26).  Each register keeps its slot of the save area, and the
// out-of-line save routines (-Xsaverestorefuncs) still save the whole
// run.  The prologue's saves are the allocator's list of the preserved
// registers the routine uses ("SAVE:" under -tt20,1), the epilogue
// restores the same, and the program prints what the reference build
// prints at -O2, -O3 and with the save routines.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt20,1 -s %t/m.s %s > %t/trace
// RUN: sed -n 's/.*SAVE: Reg .* => "\(.*\)"/\1/p' %t/trace | sort > %t/used
// RUN: sed -n '/^\.main:/,/bclr/p' %t/m.s | sed -n 's/^\s*\(std\|stfd\)\s*%%\([rf]\(1[4-9]\|2[0-9]\|3[01]\)\),[0-9]*(%%sp)$/\2/p' | sort > %t/saved
// RUN: sed -n '/^\.main:/,/bclr/p' %t/m.s | sed -n 's/^\s*\(ld\|lfd\)\s*%%\([rf]\(1[4-9]\|2[0-9]\|3[01]\)\),[0-9]*(%%sp)$/\2/p' | sort > %t/restored
// RUN: diff %t/used %t/saved && diff %t/used %t/restored && grep -c . %t/saved | FileCheck --check-prefix=COUNT %s
// RUN: not grep -x 'r2[456]' %t/saved
// RUN: %S/../../../e2e/run-ref.sh %s 3 > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -Xsaverestorefuncs=1"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s 3" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// COUNT: {{^1[0-9]$}}
// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -Xsaverestorefuncs=1: same

#include <stdio.h>
#include <stdlib.h>
#define N 24
static double A[N][N], B[N][N], C[N][N], L[N][N];
static double x[N], y[N];
static void matmul(void) {
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) {
      double s = 0;
      for (int k = 0; k < N; k++) s += A[i][k] * B[k][j];
      C[i][j] = s;
    }
}
static void lu(void) {
  for (int i = 0; i < N; i++) for (int j = 0; j < N; j++) L[i][j] = C[i][j] + (i == j ? N * 4.0 : 0.0);
  for (int k = 0; k < N; k++)
    for (int i = k + 1; i < N; i++) {
      double f = L[i][k] / L[k][k];
      L[i][k] = f;
      for (int j = k + 1; j < N; j++) L[i][j] -= f * L[k][j];
    }
}
static void solve(void) {
  for (int i = 0; i < N; i++) { double s = y[i]; for (int j = 0; j < i; j++) s -= L[i][j] * x[j]; x[i] = s; }
  for (int i = N - 1; i >= 0; i--) { double s = x[i]; for (int j = i + 1; j < N; j++) s -= L[i][j] * x[j]; x[i] = s / L[i][i]; }
}
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  double t = 0;
  for (int i = 0; i < N; i++) {
    y[i] = 1.0 + i * 0.5;
    for (int j = 0; j < N; j++) { A[i][j] = (i * 7 + j * 3) % 11 * 0.125; B[i][j] = (i + 2 * j) % 5 - 2.0; }
  }
  for (int r = 0; r < reps; r++) {
    matmul(); lu(); solve();
    for (int i = 0; i < N; i++) t += x[i];
    A[r % N][(r * 3) % N] += 0.5;
  }
  printf("matrix %.6f\n", t);
  return 0;
}
