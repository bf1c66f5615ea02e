/* Vectorisable float kernels: saxpy, dot product, scaling, clamping. */
#include <stdio.h>
#include <stdlib.h>
/* Fills X and Y with small repeating values, then on each repetition runs saxpy, scale_add, clamp
   and dot in that order and prints the summed dot products. Y carries over between repetitions
   while Z is rebuilt from X and Y. */
#define N 4096
static float X[N] __attribute__((aligned(16))), Y[N] __attribute__((aligned(16))), Z[N] __attribute__((aligned(16)));
static void saxpy(float a, const float *x, float *y, int n) { for (int i = 0; i < n; i++) y[i] = a * x[i] + y[i]; }
static float dot(const float *x, const float *y, int n) { float s = 0; for (int i = 0; i < n; i++) s += x[i] * y[i]; return s; }
static void scale_add(float *z, const float *x, const float *y, int n) { for (int i = 0; i < n; i++) z[i] = x[i] * 0.5f + y[i] * 0.25f; }
static void clamp(float *z, int n) { for (int i = 0; i < n; i++) z[i] = z[i] > 100.0f ? 100.0f : (z[i] < -100.0f ? -100.0f : z[i]); }
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  /* X runs from 0 to 4 in quarter steps, Y from -2 to 2. */
  for (int i = 0; i < N; i++) { X[i] = (float)(i % 17) * 0.25f; Y[i] = (float)(i % 5) - 2.0f; }
  double acc = 0;
  for (int r = 0; r < reps; r++) {
    saxpy(0.001f, X, Y, N);
    scale_add(Z, X, Y, N);
    clamp(Z, N);
    acc += dot(Z, X, N);
  }
  printf("vfloat %.3f\n", acc);
  return 0;
}
