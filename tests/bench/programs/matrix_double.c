/* Matrix kernels in double: product, LU decomposition, solve. */
#include <stdio.h>
#include <stdlib.h>
#include <math.h>
/* Multiplies A by B, factorises the product and solves for y, adding up the solutions. The order
   matmul, lu, solve is fixed, since each uses what the previous one left in the static arrays. */
#define N 64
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
  /* The diagonal is raised by 256 because the elimination divides by it and exchanges no rows. */
  for (int i = 0; i < N; i++) for (int j = 0; j < N; j++) L[i][j] = C[i][j] + (i == j ? N * 4.0 : 0.0);
  for (int k = 0; k < N; k++)
    for (int i = k + 1; i < N; i++) {
      double f = L[i][k] / L[k][k];
      /* The factor takes the place of the eliminated element, so L holds both triangles; the lower
         one has an implied diagonal of 1, hence no division in the forward pass. */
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
