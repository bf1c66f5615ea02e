/* Builds a loop with two entries: top, or mid when n > 3. */
int h(int n, int *a) {
  int i = 0;
  if (n > 3) goto mid;
  top:
  i++;
  mid:
  a[i] = i;
  if (i < n) goto top;
  return i;
}
