/* Constants flow through branches; in g, j is always 5. */
int g(int a) {
  int k = 5, m, j;
  if (a > 0) m = k + 3; else m = k * 2;
  j = k;
  if (j == 5) a += 1; else a -= 100;
  return a + m + j;
}
int two_paths(int a) {
  int k;
  if (a & 1) k = 7; else k = 9;
  /* True only for odd a. */
  if (k == 7) return 70 + a;
  return k + a;
}
