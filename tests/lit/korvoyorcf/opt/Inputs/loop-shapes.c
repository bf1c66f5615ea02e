/* Loops the global optimiser's motions must leave in shapes the later
   steps recognise. */
#include <stdio.h>

#define N 24
double L[N][N];

/* The inner loop's guard tests k + 1, the value its counter starts from. */
void lu(void) {
  for (int k = 0; k < N; k++)
    for (int i = k + 1; i < N; i++) {
      double f = L[i][k] / L[k][k];
      L[i][k] = f;
      for (int j = k + 1; j < N; j++) L[i][j] -= f * L[k][j];
    }
}

/* pc + 1 of the loop's first block: moving it to the end of the block
   before the loop and onto the back edges gains nothing. */
int run(const int *code) {
  int pc = 0, acc = 0;
  for (;;) {
    int op = code[pc++];
    switch (op) {
      case 0: return acc;
      case 1: acc += code[pc]; break;
      case 2: pc = code[pc]; break;
      case 3: acc -= 3; break;
      case 4: acc *= 5; break;
      default: acc ^= op; break;
    }
  }
}

/* k + 1 of the loop's last block: every way on from the first block, the
   inner loop's included, comes back to the last one, so computing it in
   the first block only keeps it live for longer. */
int sweep(const int *a, int n) {
  int s = 0;
  for (int k = 0; k < n; k++) {
    int v = a[k] + s;
    if (v < 0) {
      s -= 3;
      continue;
    }
    while (v > 1) {
      s += v & 1;
      v >>= 1;
    }
    s += v;
  }
  return s;
}

int main(void) {
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) L[i][j] = (i == j ? 40.0 : 0.0) + (double)((i * 7 + j * 3) % 11) / 4.0;
  lu();
  double s = 0;
  for (int i = 0; i < N; i++)
    for (int j = 0; j < N; j++) s += L[i][j] * (double)(i + 2 * j);
  static const int code[] = {1, 5, 3, 4, 9, 2, 8, 7, 0, 1, 2, 4, 0};
  printf("%.6f %d %d\n", s, run(code), sweep(code, 13));
  return 0;
}
