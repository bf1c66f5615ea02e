// The straight run of straight-motions.c, once at the top level and once
// as the body of an innermost loop: with blocks split at ten instructions
// (-Xmaxbbsize=10) the product a * b sits in the last block of each run,
// and hoisting it to the end of the first gains nothing.
#include <stdio.h>

int g0, g1, g2, g3, g4, g5, g6, g7, g8, g9, g10, g11;

int straight(int a, int b, int n) {
  a = a * n;
  g0 = n; g1 = n + 1; g2 = n + 2; g3 = n + 3; g4 = n + 4; g5 = n + 5;
  g6 = n + 6; g7 = n + 7; g8 = n + 8; g9 = n + 9; g10 = n + 10; g11 = n + 11;
  return a * b;
}

int looped(int a, int b, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    a = a * n + i;
    g0 = i; g1 = i + 1; g2 = i + 2; g3 = i + 3; g4 = i + 4; g5 = i + 5;
    g6 = i + 6; g7 = i + 7; g8 = i + 8; g9 = i + 9; g10 = i + 10; g11 = i + 11;
    s += a * b;
  }
  return s;
}

int main(void) {
  printf("%d %d\n", straight(3, 4, 5), looped(3, 4, 5));
  printf("%d\n", g0 + g1 + g2 + g3 + g4 + g5 + g6 + g7 + g8 + g9 + g10 + g11);
  return 0;
}
