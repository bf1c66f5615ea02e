/* unsigned char as parameter in every position (registers and stack), as result, and through recursion. */
#include "kout.h"

static unsigned char vals[] = {0U, 1U, 2U, 7U, 100U, 254U, 255U};
#define N (int)(sizeof vals / sizeof vals[0])

/* The narrow parameters are mixed with int and double ones. The fallback sum for selectors 1, 4,
   7, 10 and 12 is 103, which fits the 0 to 255 range, so its cast from double loses nothing. */
unsigned char pick(int which, unsigned char p0, int p1, unsigned char p2, unsigned char p3, double p4, unsigned char p5, unsigned char p6, int p7, unsigned char p8, unsigned char p9, double p10, unsigned char p11) {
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
  return (unsigned char)(p1 + p4 + p7 + p10);
}

/* The subtraction is done in int and the cast reduces it modulo 256: for i = 0 the pair 0 and 7
   gives -7, returned as 249. */
unsigned char pass_on(unsigned char a, unsigned char b, int depth) {
  if (depth == 0) return (unsigned char)(a - b);
  return pass_on(b, a, depth - 1);
}

void by_pointer(unsigned char *out, unsigned char in) { *out = in; }

/* 255 + 1 is 256 in int, and the cast brings it back to 0. */
unsigned char modify(unsigned char a) {
  a = (unsigned char)(a + 1);
  return a;
}

int main(void) {
  int i, k;
  for (i = 0; i < N; ++i) {
    /* With seven values, i = 5 takes its partner from vals[1]. */
    unsigned char a = vals[i], b = vals[(i + 3) % N], r;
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
