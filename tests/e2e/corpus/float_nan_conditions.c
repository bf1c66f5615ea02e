/* Compares with a NaN operand: negated compares combined with && and ||, compared with 0 and 1. */
#include <stdio.h>
static double mk(void) { double z = 0.0; return z / z; }
int main(void) {
  double n = mk(), one = 1, x = 2;
  float nf = (float)n, of = 1;
  int r[16], k = 0;
  /* Both compares are false for NaN, so this gives 1, although for ordinary numbers it would mean
     n == one. */
  r[k++] = !(n < one) && !(n > one);
  r[k++] = !(n < one || n > one);
  r[k++] = n < one || n == one;
  r[k++] = n <= one || n > one;
  r[k++] = (n < one) == 0;
  r[k++] = (n < one) != 1;
  /* The comma's assignment must still happen though the compare's result is fixed by the NaN. */
  r[k++] = (x = 3, n > one) == 0;
  r[k++] = !(nf <= of) ? 7 : 8;
  r[k++] = (n >= one) ^ 1;
  r[k++] = 1 - (n > one);
  r[k++] = !(x > one) + !(x < one) * 2;
  r[k++] = !!(n > one);
  r[k++] = (n == n) == 0;
  r[k++] = !(n != n);
  for (int i = 0; i < k; i++) printf("%d ", r[i]);
  printf("\n");
  int c = 0;
  /* Each round adds 1, 10 and 100, so c ends at 444. */
  for (int i = 0; i < 4; i++) { if (!(n < i)) c += 1; if ((n > i) == 0) c += 10; if (!(n >= i) && !(n < i)) c += 100; }
  printf("%d\n", c);
  return 0;
}
