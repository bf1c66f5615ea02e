/* long long as parameter in every position (registers and stack), as result, and through recursion. */
#include "kout.h"

static long long vals[] = {-1073741824LL, -12345LL, -7LL, -1LL, 0LL, 1LL, 2LL, 7LL, 12345LL, 1073741823LL};
#define N (int)(sizeof vals / sizeof vals[0])

/* The int parameters p1 and p7 and the doubles p4 and p10 break up the run of long long ones.
   Selectors with no case return their sum, computed in double and converted last: 103. */
long long pick(int which, long long p0, int p1, long long p2, long long p3, double p4, long long p5, long long p6, int p7, long long p8, long long p9, double p10, long long p11) {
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
  return (long long)(p1 + p4 + p7 + p10);
}

/* The order of the operands depends on whether depth is odd. For i = 9 the pair is 1073741823 and
   -7, and nine swaps give -7 - 1073741823 = -1073741830. */
long long pass_on(long long a, long long b, int depth) {
  if (depth == 0) return (long long)(a - b);
  return pass_on(b, a, depth - 1);
}

void by_pointer(long long *out, long long in) { *out = in; }

/* The parameter belongs to the callee, so the increment reaches main only through the result. */
long long modify(long long a) {
  a = (long long)(a + 1);
  return a;
}

int main(void) {
  int i, k;
  for (i = 0; i < N; ++i) {
    long long a = vals[i], b = vals[(i + 3) % N], r;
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
