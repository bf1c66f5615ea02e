/* int as parameter in every position (registers and stack), as result, and through recursion. */
#include "kout.h"

static int vals[] = {-16384, -12345, -7, -1, 0, 1, 2, 7, 12345, 16383};
#define N (int)(sizeof vals / sizeof vals[0])

/* Selectors 1, 4, 7, 10 and 12 reach the final return. The sum is taken in double before the cast,
   so the halves of 4.5 and 10.5 add up to a whole and the result is 103, not 102. */
int pick(int which, int p0, int p1, int p2, int p3, double p4, int p5, int p6, int p7, int p8, int p9, double p10, int p11) {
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
  return (int)(p1 + p4 + p7 + p10);
}

/* One swap per level: i = 1 starts with -12345 and 0 and returns 0 - -12345 = 12345. */
int pass_on(int a, int b, int depth) {
  if (depth == 0) return (int)(a - b);
  return pass_on(b, a, depth - 1);
}

void by_pointer(int *out, int in) { *out = in; }

int modify(int a) {
  a = (int)(a + 1);
  return a;
}

int main(void) {
  int i, k;
  for (i = 0; i < N; ++i) {
    /* The partner is three places on, wrapping at the end: i = 7 pairs 7 with -16384. */
    int a = vals[i], b = vals[(i + 3) % N], r;
    for (k = 0; k < 13; ++k) {
      out_i((long long)(pick(k, a, 11, a, b, 4.5, b, a, 77, a, b, 10.5, b)));
      putchar(' ');
    }
    putchar('\n');
    out_i((long long)(pass_on(a, b, i)));
    putchar(' ');
    by_pointer(&r, a);
    out_i((long long)(r));
    putchar(' ');
    r = modify(a);
    out_i((long long)(r));
    putchar(' ');
    out_i((long long)(a));
    putchar('\n');
  }
  return 0;
}
