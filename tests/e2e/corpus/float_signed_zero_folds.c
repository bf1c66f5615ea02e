/* Adding or subtracting a floating zero constant: x + 0.0 is +0.0 for
   x = -0.0 (only x + -0.0 and x - 0.0 are x itself), and 0.0 - x is not
   -x for x = +0.0. Printed through the sign of the result. */
// EXACT-FP: signs of zero results: x + 0.0 and 0.0 - x are folded to x and -x under fast math
#include <stdio.h>

static int sign(double v) { return v == 0 ? (1 / v < 0 ? -1 : 1) : v < 0 ? -2 : 2; }

__attribute__((noinline)) float addf(float x) { return x + 0.0f; }
__attribute__((noinline)) float addnf(float x) { return x + -0.0f; }
__attribute__((noinline)) float subf(float x) { return x - 0.0f; }
__attribute__((noinline)) float subnf(float x) { return x - -0.0f; }
__attribute__((noinline)) float rsubf(float x) { return 0.0f - x; }
__attribute__((noinline)) float rsubnf(float x) { return -0.0f - x; }
__attribute__((noinline)) double addd(double x) { return x + 0.0; }
__attribute__((noinline)) double subnd(double x) { return x - -0.0; }
__attribute__((noinline)) double rsubd(double x) { return 0.0 - x; }
__attribute__((noinline)) double lefts(double x) { return 0.0 + x; }

int main(void) {
  static const double xs[] = {0.0, -0.0, 1.5, -2.25};
  for (int i = 0; i < 4; i++) {
    const double x = xs[i];
    const float f = (float)x;
    printf("%g: %d %d %d %d %d %d | %d %d %d %d\n", x, sign(addf(f)), sign(addnf(f)), sign(subf(f)), sign(subnf(f)),
           sign(rsubf(f)), sign(rsubnf(f)), sign(addd(x)), sign(subnd(x)), sign(rsubd(x)), sign(lefts(x)));
  }
  return 0;
}
