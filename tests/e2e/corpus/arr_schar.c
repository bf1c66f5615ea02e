/* Arrays of signed char: initialised and zero-filled globals, 2-D arrays, pointer walks and a sort. */
#include "kout.h"

static signed char vals[] = {-128, -100, -7, -1, 0, 1, 3, 100, 127};
#define N (int)(sizeof vals / sizeof vals[0])

/* Only the first two elements are -128; the other six are zero-filled. */
signed char part[8] = {-128, -128};

signed char grid[3][4];

/* N is 9 here, so the wrap falls inside the last row: grid[2][1] has index 9 and takes vals[0] =
   -128, and grid[2][3] takes vals[2] = -7. */
void fill(signed char (*m)[4], int rows) {
  int r, c;
  for (r = 0; r < rows; ++r)
    for (c = 0; c < 4; ++c) m[r][c] = vals[(r * 4 + c) % N];
}

void sort(signed char *a, int n) {
  int i, j;
  for (i = 1; i < n; ++i) {
    signed char key = a[i];
    for (j = i - 1; j >= 0 && a[j] > key; --j) a[j + 1] = a[j];
    a[j + 1] = key;
  }
}

int main(void) {
  signed char local[N], *p, *end;
  int i, r, c;
  for (i = 0; i < 8; ++i) {
    out_i((long long)(part[i]));
    putchar(' ');
  }
  putchar('\n');
  fill(grid, 3);
  for (r = 0; r < 3; ++r) {
    for (c = 0; c < 4; ++c) {
      out_i((long long)(grid[r][c]));
      putchar(' ');
    }
    out_i((long long)(*(*(grid + r) + 3)));
    putchar('\n');
  }
  /* vals is already ascending, so the reversed copy makes the sort shift every earlier element on
     each pass. */
  for (i = 0; i < N; ++i) local[N - 1 - i] = vals[i];
  sort(local, N);
  for (p = local, end = local + N; p < end; ++p) {
    out_i((long long)(*p));
    putchar(' ');
  }
  putchar('\n');
  p = &local[N - 1];
  /* Points at local[8] and steps back two, giving local[6] = 3. */
  out_i((long long)(p[-2]));
  putchar('\n');
  out_kv("diff", (long long)(end - local));
  out_kv("size", (long long)sizeof grid);
  out_kv("elem", (long long)sizeof grid[0]);
  return 0;
}
