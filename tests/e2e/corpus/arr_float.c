/* Arrays of float: initialised and zero-filled globals, 2-D arrays, pointer walks and a sort. */
#include "kout.h"

static float vals[] = {0.0f, -0.0f, 1.0f, -1.5f, 0.1f, 3.25f, 1e10f, -2.5e-5f, 123456.789f, 7.0f};
/* The cast makes N a signed int, so the loops compare int with int; it is still a constant
   expression, so local is an ordinary array. */
#define N (int)(sizeof vals / sizeof vals[0])

float part[8] = {0.0f, 0.0f};

float grid[3][4];

void fill(float (*m)[4], int rows) {
  int r, c;
  for (r = 0; r < rows; ++r)
    for (c = 0; c < 4; ++c) m[r][c] = vals[(r * 4 + c) % N];
}

/* Insertion sort, in place. The strict > never moves equal keys past each other, so -0.0, which
   the reversed copy puts before 0.0, stays before it. */
void sort(float *a, int n) {
  int i, j;
  for (i = 1; i < n; ++i) {
    float key = a[i];
    for (j = i - 1; j >= 0 && a[j] > key; --j) a[j + 1] = a[j];
    a[j + 1] = key;
  }
}

int main(void) {
  float local[N], *p, *end;
  int i, r, c;
  for (i = 0; i < 8; ++i) {
    out_f(part[i]);
    putchar(' ');
  }
  putchar('\n');
  fill(grid, 3);
  for (r = 0; r < 3; ++r) {
    for (c = 0; c < 4; ++c) {
      out_f(grid[r][c]);
      putchar(' ');
    }
    /* Reads column 3 again through pointer arithmetic, so each row ends with its last value twice. */
    out_f(*(*(grid + r) + 3));
    putchar('\n');
  }
  for (i = 0; i < N; ++i) local[N - 1 - i] = vals[i];
  sort(local, N);
  for (p = local, end = local + N; p < end; ++p) {
    out_f(*p);
    putchar(' ');
  }
  putchar('\n');
  p = &local[N - 1];
  out_f(p[-2]);
  putchar('\n');
  out_kv("diff", (long long)(end - local));
  /* With 4-byte floats this is 3 * 4 * 4 = 48, and one row is 16. */
  out_kv("size", (long long)sizeof grid);
  out_kv("elem", (long long)sizeof grid[0]);
  return 0;
}
