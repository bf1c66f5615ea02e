/* Compares with a NaN operand: negated compares as values and branches, merged and inverted conditions. */
#include <stdio.h>
/* Dividing zero by zero at run time makes the NaN. */
static double mk(void) { double z = 0.0; return z / z; }
int main(void) {
  double n = mk(), one = 1;
  float nf = (float)n, of = 1;
  /* An ordered compare with NaN is false, so its negation is 1, and !(n >= one) must not become n
     < one. Only the last value is 0. */
  printf("%d %d %d %d %d %d\n", !(n >= one), !(n > one), !(n <= one), !(n < one), !(n == one), !(n != one));
  printf("%d %d %d %d %d %d\n", !(nf >= of), !(nf > of), !(nf <= of), !(nf < of), !(nf == of), !(nf != of));
  int c = 0;
  if (!(n >= one)) c |= 1;
  if (!(n > one)) c |= 2;
  if (!(n <= one)) c |= 4;
  if (!(n < one)) c |= 8;
  if (n >= one) c |= 16;
  if (n < one) c |= 32;
  if (!(n >= one) && c) c |= 64;
  if (n >= one || n <= one) c |= 128;
  if (n != n) c |= 256;
  /* Prints 335, which is 1 + 2 + 4 + 8 + 64 + 256. */
  printf("%d\n", c);
  int k = 0; while (!(n > k) && k < 3) k++; printf("%d\n", k);
  printf("%d %d\n", n >= one ? 1 : 2, !(n >= one) ? 1 : 2);
  return 0;
}
