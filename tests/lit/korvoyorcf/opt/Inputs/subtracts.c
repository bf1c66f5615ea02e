/* Subtracts for the deliberately broken step (-tt33,0x10000 swaps the
   operands of each, one step apiece): the square of a difference does
   not mind the swap, the span does, so the bisection must pass over the
   first swap and stop at the span's. */
#include <stdio.h>
static int __attribute__((noinline)) square_of_difference(int p, int q) { return (p - q) * (p - q); }
static int __attribute__((noinline)) span(int lo, int hi) { return hi - lo; }
int main(void) {
  volatile int a = 3, b = 10;
  printf("%d %d\n", square_of_difference(a, b), span(a, b));
  return 0;
}
