/*
 * Multiplies two 5 by 5 matrices, prints the product, then prints the determinants of both factors
 * and of the product.
 */
#include <stdio.h>
#define N 5
/* c must not overlap a or b, because it is written while they are still being read. */
static void multiply(double a[N][N], double b[N][N], double c[N][N]) {
  int i, j, k;
  for (i = 0; i < N; ++i) for (j = 0; j < N; ++j) { double s = 0; for (k = 0; k < N; ++k) s += a[i][k] * b[k][j]; c[i][j] = s; }
}
/* Reduces a copy to triangular form, so the caller's matrix stays intact, and multiplies the
   pivots. */
static double det(double m[N][N]) {
  double a[N][N], d = 1;
  int i, j, k;
  for (i = 0; i < N; ++i) for (j = 0; j < N; ++j) a[i][j] = m[i][j];
  for (i = 0; i < N; ++i) {
    int p = i;
    /* Taking the largest magnitude in the column keeps the factors f at 1 or below in size. */
    for (k = i + 1; k < N; ++k) if ((a[k][i] < 0 ? -a[k][i] : a[k][i]) > (a[p][i] < 0 ? -a[p][i] : a[p][i])) p = k;
    if (a[p][i] == 0) return 0;
    /* Each row swap flips the sign of the determinant. */
    if (p != i) { for (j = 0; j < N; ++j) { double t = a[i][j]; a[i][j] = a[p][j]; a[p][j] = t; } d = -d; }
    d *= a[i][i];
    for (k = i + 1; k < N; ++k) { double f = a[k][i] / a[i][i]; for (j = i; j < N; ++j) a[k][j] -= f * a[i][j]; }
  }
  return d;
}
int main(void) {
  double a[N][N], b[N][N], c[N][N];
  int i, j;
  for (i = 0; i < N; ++i) for (j = 0; j < N; ++j) { a[i][j] = (i + 1) * 0.5 + j * j; b[i][j] = (i == j) ? 2.0 : 0.25 * (i - j); }
  multiply(a, b, c);
  for (i = 0; i < N; ++i) { for (j = 0; j < N; ++j) printf("%9.4f ", c[i][j]); printf("\n"); }
  printf("det a=%.6g det b=%.6g det c=%.6g\n", det(a), det(b), det(c));
  return 0;
}
