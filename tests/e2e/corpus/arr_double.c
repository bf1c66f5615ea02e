/* Arrays of double: initialised and zero-filled globals, 2-D arrays, pointer walks and a sort. */
#include "kout.h"

/* The values are distinct apart from 0.0 and -0.0, which compare equal, so only their order shows
   whether the sort moved them past each other. */
static double vals[] = {0.0, -0.0, 1.0, -1.5, 0.1, 3.25, 1e10, -2.5e-5, 123456.789, 7.0};
#define N (int)(sizeof vals / sizeof vals[0])

double part[8] = {0.0, 0.0};

double grid[3][4];

void fill(double (*m)[4], int rows) {
  int r, c;
  /* The modulo wraps at N = 10, so the last two cells, grid[2][2] and grid[2][3], take vals[0] and
     vals[1] again. */
  for (r = 0; r < rows; ++r)
    for (c = 0; c < 4; ++c) m[r][c] = vals[(r * 4 + c) % N];
}

void sort(double *a, int n) {
  int i, j;
  for (i = 1; i < n; ++i) {
    double key = a[i];
    /* The j >= 0 test must come first, as it stops a[-1] from being read. */
    for (j = i - 1; j >= 0 && a[j] > key; --j) a[j + 1] = a[j];
    a[j + 1] = key;
  }
}

int main(void) {
  double local[N], *p, *end;
  int i, r, c;
  for (i = 0; i < 8; ++i) {
    out_d(part[i]);
    putchar(' ');
  }
  putchar('\n');
  fill(grid, 3);
  for (r = 0; r < 3; ++r) {
    for (c = 0; c < 4; ++c) {
      out_d(grid[r][c]);
      putchar(' ');
    }
    out_d(*(*(grid + r) + 3));
    putchar('\n');
  }
  for (i = 0; i < N; ++i) local[N - 1 - i] = vals[i];
  sort(local, N);
  for (p = local, end = local + N; p < end; ++p) {
    out_d(*p);
    putchar(' ');
  }
  putchar('\n');
  p = &local[N - 1];
  /* This is the third largest value, 7.0. */
  out_d(p[-2]);
  putchar('\n');
  out_kv("diff", (long long)(end - local));
  out_kv("size", (long long)sizeof grid);
  out_kv("elem", (long long)sizeof grid[0]);
  return 0;
}
