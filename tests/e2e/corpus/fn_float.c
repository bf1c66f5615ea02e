/* float as parameter in every position (registers and stack), as result, and through recursion. */
#include "kout.h"

static float vals[] = {0.0f, -0.0f, 1.0f, -1.5f, 0.1f, 3.25f, 1e10f, -2.5e-5f, 123456.789f, 7.0f};
#define N (int)(sizeof vals / sizeof vals[0])

/* The doubles p4 and p10 sit between float parameters, so both widths are mixed in one call. They
   are read only in the fallback sum, which is formed in double and then narrowed: 11 + 4.5 + 77 +
   10.5 = 103. */
float pick(int which, float p0, int p1, float p2, float p3, double p4, float p5, float p6, int p7, float p8, float p9, double p10, float p11) {
  switch (which) {
    case 0: return p0;
    case 2: return p2;
    case 3: return p3;
    case 5: return p5;
    case 6: return p6;
    case 8: return p8;
    case 9: return p9;
    case 11: return p11;
  }
  return (float)(p1 + p4 + p7 + p10);
}

/* Each level hands the pair on in reverse order. For i = 1 the pair is -0.0 and 0.1, and one swap
   makes the result 0.1. */
float pass_on(float a, float b, int depth) {
  if (depth == 0) return a - b;
  return pass_on(b, a, depth - 1);
}

void by_pointer(float *out, float in) { *out = in; }

/* Changes only the local copy, so main still prints the old a afterwards. */
float modify(float a) {
  a = (float)(a + 1);
  return a;
}

int main(void) {
  int i, k;
  for (i = 0; i < N; ++i) {
    float a = vals[i], b = vals[(i + 3) % N], r;
    for (k = 0; k < 13; ++k) {
      out_f(pick(k, a, 11, a, b, 4.5, b, a, 77, a, b, 10.5, b));
      putchar(' ');
    }
    putchar('\n');
    out_f(pass_on(a, b, i));
    putchar(' ');
    by_pointer(&r, a);
    out_f(r);
    putchar(' ');
    r = modify(a);
    out_f(r);
    putchar(' ');
    out_f(a);
    putchar('\n');
  }
  return 0;
}
