// With blocks split at ten instructions (-Xmaxbbsize=10) the product a * b
// after the stores sits in the last of a straight run of blocks; the main
// global optimisation would hoist it to the end of the first, where a
// changes: a motion that gains nothing.
#include <stdio.h>

int g0, g1, g2, g3, g4, g5, g6, g7, g8, g9, g10, g11;

int straight(int a, int b, int n) {
  a = a * n;
  g0 = n; g1 = n + 1; g2 = n + 2; g3 = n + 3; g4 = n + 4; g5 = n + 5;
  g6 = n + 6; g7 = n + 7; g8 = n + 8; g9 = n + 9; g10 = n + 10; g11 = n + 11;
  return a * b;
}

int main(void) {
  printf("%d %d\n", straight(3, 4, 5), g0 + g1 + g2 + g3 + g4 + g5 + g6 + g7 + g8 + g9 + g10 + g11);
  return 0;
}
