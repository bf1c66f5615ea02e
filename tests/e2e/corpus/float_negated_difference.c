/* The negation of a floating difference: -(x - y) is y - x except for
   equal x and y, where it is -0.0 and y - x is +0.0 (rounding to nearest).
   Printed through the sign of the result. */
// EXACT-FP: signs of zero results: -(x - y) is folded to y - x under fast math
#include <stdio.h>

static int sign(double v) { return v == 0 ? (1 / v < 0 ? -1 : 1) : v < 0 ? -2 : 2; }

__attribute__((noinline)) float negsubf(float x, float y) { return -(x - y); }
__attribute__((noinline)) double negsubd(double x, double y) { return -(x - y); }
__attribute__((noinline)) double negsub_scaled(double x, double y) { return -(x - y) * 2.0; }

int main(void) {
  static const double xs[] = {0.0, -0.0, 1.5, -2.25};
  double local = -(xs[2] - xs[2]);
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 4; j++) {
      const double x = xs[i], y = xs[j];
      printf(" %d %d %d", sign(negsubf((float)x, (float)y)), sign(negsubd(x, y)), sign(negsub_scaled(x, y)));
    }
    printf("\n");
  }
  printf("%d\n", sign(local));
  return 0;
}
