/* VLA parameters, pointers to VLAs, typedefs of run-time size in a loop, a VLA routine called through a pointer. */
#include <stdio.h>
#include <string.h>
static int fill(int n, int m, int (*a)[m]) { int s = 0; for (int i = 0; i < n; i++) for (int j = 0; j < m; j++) { a[i][j] = i ^ j; s += a[i][j]; } return s; }
/* The sizes of a[i] and a[i][0] are computed from m and k at run time. For 2, 3, 4 they are 96 and
   32, so s goes from 251 to 753 + 23 + 128 = 904. */
static long tri(int n, int m, int k, double a[n][m][k]) {
  long s = 0;
  for (int i = 0; i < n; i++) for (int j = 0; j < m; j++) for (int l = 0; l < k; l++) a[i][j][l] = i * 100 + j * 10 + l;
  for (int i = n - 1; i >= 0; i--) s = s * 3 + (long)a[i][m - 1][k - 1] + (long)sizeof a[i] + (long)sizeof a[i][0];
  return s;
}
/* The string is filled before the recursive call and measured after it, so it must survive the
   deeper levels' arrays. One extra byte holds the terminator. */
static int rec(int n, int *out) {
  if (n <= 0) return 0;
  char name[n * 2 + 1];
  memset(name, 'a' + n % 26, n * 2);
  name[n * 2] = 0;
  int r = rec(n - 3, out);
  *out += (int)strlen(name);
  return r + name[0] + (int)sizeof name;
}
static int cond(int n, int pick) {
  int a[n], b[n + 1];
  for (int i = 0; i <= n; i++) { if (i < n) a[i] = i; b[i] = -i; }
  int *p = pick ? a : b;
  int (*pa)[n] = &a;
  /* The conditional turns both arrays into pointers, so the last sizeof gives a pointer's size,
     whereas sizeof *pa gives n ints. Reading element 1 requires n to be at least 2. */
  return p[n - 1] + (*pa)[1] + (int)(sizeof *pa) + (int)sizeof(pick ? a : b);
}
typedef int (*fp)(int, int);
static int through(fp f, int x) { return f(x, x & 1); }
int main(void) {
  int n = 4, m = 6;
  int a[n][m];
  printf("%d\n", fill(n, m, a));
  double d[2][3][4];
  printf("%ld\n", tri(2, 3, 4, d));
  int out = 0;
  printf("%d %d\n", rec(20, &out), out);
  printf("%d %d\n", cond(5, 1), through(cond, 8));
  int k = 2;
  int (*pp)[k + 1] = 0;
  printf("%d %d\n", (int)sizeof *pp, (int)((char *)(pp + 3) - (char *)pp));
  for (int i = 1; i < 4; i++) {
    /* The size is fixed each time control reaches the typedef: 3, 6, then 9 bytes, printed
       doubled. */
    typedef char row[i * 3];
    row r;
    i += 0;
    printf("%d ", (int)sizeof(row) + (int)sizeof r);
  }
  printf("\n");
  return 0;
}
