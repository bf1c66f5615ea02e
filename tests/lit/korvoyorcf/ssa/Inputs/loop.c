/* Gives functions with repeated sums and a copy read in a loop. */
int h(int, int);
int twice(int a, int b) {
  int x = a * b + 1;
  int y = a * b + 1;
  return h(x, y);
}
int by(int a, int n) {
  int b = a;
  int s = 0;
  while (n-- > 0) s += b;
  return s + b;
}
