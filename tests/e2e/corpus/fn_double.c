/* double as parameter in every position (registers and stack), as result, and through recursion. */
#include "kout.h"

static double vals[] = {0.0, -0.0, 1.0, -1.5, 0.1, 3.25, 1e10, -2.5e-5, 123456.789, 7.0};
#define N (int)(sizeof vals / sizeof vals[0])

/* The selector equals the number in the parameter's name. The selectors without a case (1, 4, 7,
   10 and 12) return the sum of the fixed arguments, 11 + 4.5 + 77 + 10.5 = 103. */
double pick(int which, double p0, int p1, double p2, double p3, double p4, double p5, double p6, int p7, double p8, double p9, double p10, double p11) {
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
  return (double)(p1 + p4 + p7 + p10);
}

/* The arguments swap at each level, so an even depth gives a - b and an odd one b - a. The depth
   must not start negative, as only 0 stops the recursion. */
double pass_on(double a, double b, int depth) {
  if (depth == 0) return a - b;
  return pass_on(b, a, depth - 1);
}

void by_pointer(double *out, double in) { *out = in; }

double modify(double a) {
  a = (double)(a + 1);
  return a;
}

int main(void) {
  int i, k;
  for (i = 0; i < N; ++i) {
    /* The index wraps: i = 8 pairs 123456.789 with vals[1], which is -0.0. */
    double a = vals[i], b = vals[(i + 3) % N], r;
    for (k = 0; k < 13; ++k) {
      out_d(pick(k, a, 11, a, b, 4.5, b, a, 77, a, b, 10.5, b));
      putchar(' ');
    }
    putchar('\n');
    out_d(pass_on(a, b, i));
    putchar(' ');
    by_pointer(&r, a);
    out_d(r);
    putchar(' ');
    r = modify(a);
    out_d(r);
    putchar(' ');
    out_d(a);
    putchar('\n');
  }
  return 0;
}
