/* unsigned int as parameter in every position (registers and stack), as result, and through recursion. */
#include "kout.h"

static unsigned int vals[] = {0U, 1U, 2U, 7U, 12345U, 65535U, 4294967295U, 2147483648U};
#define N (int)(sizeof vals / sizeof vals[0])

/* Selectors without a case add p1, p4, p7 and p10 in double and convert the total, 103, to
   unsigned at the end. */
unsigned int pick(int which, unsigned int p0, int p1, unsigned int p2, unsigned int p3, double p4, unsigned int p5, unsigned int p6, int p7, unsigned int p8, unsigned int p9, double p10, unsigned int p11) {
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
  return (unsigned int)(p1 + p4 + p7 + p10);
}

/* Unsigned subtraction wraps modulo 2^32 instead of going negative: for i = 0 the pair 0 and 7
   gives 4294967289. An odd depth reverses the operands. */
unsigned int pass_on(unsigned int a, unsigned int b, int depth) {
  if (depth == 0) return (unsigned int)(a - b);
  return pass_on(b, a, depth - 1);
}

void by_pointer(unsigned int *out, unsigned int in) { *out = in; }

/* The largest value, 4294967295, wraps to 0 here. */
unsigned int modify(unsigned int a) {
  a = (unsigned int)(a + 1);
  return a;
}

int main(void) {
  int i, k;
  for (i = 0; i < N; ++i) {
    unsigned int a = vals[i], b = vals[(i + 3) % N], r;
    for (k = 0; k < 13; ++k) {
      /* Widening from unsigned int fills the upper half with zeros, so 4294967295 prints as itself
         and not as -1. */
      out_u((unsigned long long)(pick(k, a, 11, a, b, 4.5, b, a, 77, a, b, 10.5, b)));
      putchar(' ');
    }
    putchar('\n');
    out_u((unsigned long long)(pass_on(a, b, i)));
    putchar(' ');
    by_pointer(&r, a);
    out_u((unsigned long long)(r));
    putchar(' ');
    r = modify(a);
    out_u((unsigned long long)(r));
    putchar(' ');
    out_u((unsigned long long)(a));
    putchar('\n');
  }
  return 0;
}
