/* Every operator on double. */
// EXACT-FP: b++, ++b, b-- reassociated into b + 1 under fast math
#include <stdio.h>

static double vals[] = {0.0, -0.0, 1.0, -1.5, 0.1, 3.25, 1e10, -2.5e-5, 123456.789, 7.0};
#define N (int)(sizeof vals / sizeof vals[0])

int main(void) {
  int i, j;
  for (i = 0; i < N; ++i) {
    double a = vals[i];
    // Both zeros give !a = 1, but negation flips their sign, so 0.0 prints -a as -0.
    printf("a=%.17g -a=%.17g !a=%d ", a, -a, !a);
    { double b = a; b++; ++b; b--; printf("inc=%.17g\n", b); }
    for (j = 0; j < N; ++j) {
      double b = vals[j];
      printf("%.17g %.17g %.17g ", a + b, a - b, a * b);
      // -0.0 also equals 0, so neither zero is used as a divisor.
      if (b != 0) printf("%.17g ", a / b);
      // Less-than prints 110001, equality 010110; 0.0 and -0.0 count as equal.
      printf("%d%d%d%d%d%d ", a < b, a <= b, a > b, a >= b, a == b, a != b);
      printf("%d%d ", a && b, a || b);
      { double c = a; c += b; c *= 2; c -= 1; if (b != 0) c /= b; printf("%.17g\n", c); }
    }
  }
  return 0;
}
