/* Single-precision square roots and absolute values through the library
   calls; with -Xfastmath the optimiser makes them instructions. */
#include "kout.h"
#include <math.h>

__attribute__((noinline)) float root_sum(const float *v, int n) {
  float s = 0.0f;
  int i;
  for (i = 0; i < n; i++) s += sqrtf(v[i]) + fabsf(v[i] - 2.0f);
  return s;
}

int main(void) {
  static const float v[] = {0.0f, 1.0f, 2.0f, 0.25f, 1e10f, 3.5e-20f, 12345.678f, 65536.0f};
  int i;
  for (i = 0; i < 8; i++) {
    float r = sqrtf(v[i]);
    out_f(r);
    out_f(fabsf(-v[i]));
  }
  out_f(root_sum(v, 8));
  return 0;
}
