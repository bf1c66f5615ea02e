/* Every operator on float. */
// EXACT-FP: b++, ++b, b-- reassociated into b + 1 under fast math
#include <stdio.h>

static float vals[] = {0.0f, -0.0f, 1.0f, -1.5f, 0.1f, 3.25f, 1e10f, -2.5e-5f, 123456.789f, 7.0f};
#define N (int)(sizeof vals / sizeof vals[0])

int main(void) {
  int i, j;
  for (i = 0; i < N; ++i) {
    float a = vals[i];
    // Nine significant digits tell any two floats apart, so 0.1f shows as 0.100000001.
    printf("a=%.9g -a=%.9g !a=%d ", a, -a, !a);
    { float b = a; b++; ++b; b--; printf("inc=%.9g\n", b); }
    for (j = 0; j < N; ++j) {
      float b = vals[j];
      printf("%.9g %.9g %.9g ", a + b, a - b, a * b);
      // The test rejects both signed zeros, leaving that column out of the row.
      if (b != 0) printf("%.9g ", a / b);
      // For 1.0f against 3.25f the six digits are 110001.
      printf("%d%d%d%d%d%d ", a < b, a <= b, a > b, a >= b, a == b, a != b);
      printf("%d%d ", a && b, a || b);
      { float c = a; c += b; c *= 2; c -= 1; if (b != 0) c /= b; printf("%.9g\n", c); }
    }
  }
  return 0;
}
