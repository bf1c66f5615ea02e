/* Negation flips the sign bit of every floating value, a NaN's too: a
   constant NaN, one in a variable, and float lanes of a vector (where a
   product with -1.0 would leave the NaN as it was). */
// EXACT-FP: NaN sign bits
#include <stdio.h>
#include <string.h>
typedef float v4 __attribute__((vector_size(16)));

static unsigned long long bits(double d) {
  unsigned long long u;
  memcpy(&u, &d, sizeof u);
  return u;
}

int main(void) {
  volatile double n = __builtin_nan("");
  volatile float nf = __builtin_nanf("");
  volatile int pick = 1;
  double a = -__builtin_nan(""), b = -n, c = pick ? -__builtin_nan("") : 0.0;
  float f = -__builtin_nanf(""), g = -nf;
  unsigned fu[2], vu[4];
  v4 v = {nf, 1.0f, -0.0f, 0.0f};
  v4 w = -v;
  memcpy(&fu[0], &f, 4);
  memcpy(&fu[1], &g, 4);
  memcpy(vu, &w, 16);
  printf("%016llx %016llx %016llx %016llx\n", bits(a), bits(b), bits(c), bits(-a));
  printf("%08x %08x\n", fu[0], fu[1]);
  printf("%08x %08x %08x %08x\n", vu[0], vu[1], vu[2], vu[3]);
  return 0;
}
