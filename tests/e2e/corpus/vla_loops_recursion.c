/* Variable-length arrays in loops, recursion, continue/break, sizeof of a VLA type with side effects. */
#include <stdio.h>
/* The parameters n and m must come before a, because m sets the row stride used to find a[i][j]. */
static unsigned sum2(int n, int m, int a[n][m]) {
  unsigned s = 0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < m; j++) s = s * 31 + a[i][j];
  return s;
}
/* Each level keeps its own array alive across the recursive call and sums it only afterwards, so
   damage by deeper levels would show. For d = 1, n = 3 the elements 0, 1, 2, 3 add 6 and sizeof
   adds 16, giving 22. */
static int depth_sum(int d, int n) {
  if (d == 0) return 0;
  int v[n + d];
  for (int i = 0; i < n + d; i++) v[i] = i * d;
  int r = depth_sum(d - 1, n);
  for (int i = 0; i < n + d; i++) r += v[i];
  return r + (int)sizeof v;
}
static long long mat(int n) {
  double m[n][n + 1];
  long long acc = 0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j <= n; j++) m[i][j] = i * 0.5 + j;
  for (int k = 0; k < 3; k++) {
    /* The size is worked out anew on each pass: 3, 10, then 17 bytes. */
    char buf[k * 7 + 3];
    for (int i = 0; i < (int)sizeof buf; i++) buf[i] = (char)(i + k);
    acc += buf[sizeof buf - 1] + (long long)sizeof buf;
    /* Leaves the pass before sh exists, so only buf has to be given up on this path. */
    if (k == 1) continue;
    short sh[n][k + 2];
    sh[n - 1][k + 1] = (short)(n * 100 + k);
    acc += sh[n - 1][k + 1] + (long long)sizeof sh;
  }
  for (int i = 0; i < n; i++) acc += (long long)(m[i][n] * 4);
  return acc + (long long)sizeof m;
}
struct P { int a; char c; };
static int structs(int n) {
  struct P ps[n];
  for (int i = 0; i < n; i++) { ps[i].a = i * i; ps[i].c = (char)('a' + i); }
  int (*row)[n] = 0;
  int grid[3][n];
  row = grid;
  for (int i = 0; i < 3; i++) for (int j = 0; j < n; j++) row[i][j] = i + j * 10;
  int t = 0;
  for (int i = 0; i < n; i++) t += ps[i].a + ps[i].c;
  /* For n = 6 the last three terms are 52, 24 and 1: a step of row covers a whole run-time sized
     row. */
  return t + row[2][n - 1] + (int)(sizeof *row) + (int)(row + 1 - row);
}
static int loop_break(int lim) {
  int total = 0;
  for (int i = 1; i < 50; i++) {
    int a[i];
    for (int j = 0; j < i; j++) a[j] = j;
    if (i % 7 == 0) continue;
    total += a[i - 1];
    if (total > lim) break;
  }
  return total;
}
int main(void) {
  int n = 5, m = 4;
  int a[n][m];
  for (int i = 0; i < n; i++) for (int j = 0; j < m; j++) a[i][j] = i * 10 + j;
  printf("%u\n", sum2(n, m, a));
  for (int d = 1; d < 40; d += 7) printf("%d ", depth_sum(d, 3));
  printf("\n%lld %lld\n", mat(4), mat(9));
  printf("%d %d\n", structs(6), loop_break(300));
  /* The sizes add up to 505,000 ints over the loop, so the storage must be released on every pass
     to keep the stack from growing. */
  for (int it = 0; it < 10000; it++) { int big[it % 100 + 1]; big[0] = it; if (big[0] != it) return 1; }
  int k = 3;
  /* Because the type has a run-time size, sizeof evaluates its operand: the result is 3 * 2 * 4 =
     24 and k becomes 4. */
  size_t s = sizeof(int[k++][2]);
  printf("%u %d\n", (unsigned)s, k);
  return 0;
}
