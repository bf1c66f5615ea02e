/* Sums n rows of n elements, stored row after row. */
int g(int n, int *a) {
  int s = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      s += a[i * n + j];
  return s;
}
