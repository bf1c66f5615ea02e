/* Returns the index of the first zero, or -1 if a negative element comes first. */
int w(int n, int *a) {
  int i = 0;
  while (1) { if (a[i] == 0) break; if (a[i] < 0) return -1; i++; }
  return i;
}
