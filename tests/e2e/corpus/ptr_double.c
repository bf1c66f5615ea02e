/* Pointers to double: walks up and down, differences, comparisons, and operators applied through pointers. */
#include "kout.h"

static double vals[] = {0.0, -0.0, 1.0, -1.5, 0.1, 3.25, 1e10, -2.5e-5, 123456.789, 7.0};
#define N (int)(sizeof vals / sizeof vals[0])

/* The range must hold at least one element, since p moves on before the first test. Of equal
   values the first wins. */
double *max_of(double *p, double *end) {
  double *best = p;
  for (++p; p != end; ++p)
    if (*p > *best) best = p;
  return best;
}

void add_into(double *dst, const double *src, int n) {
  while (n-- > 0) *dst++ += *src++;
}

int main(void) {
  double copy[N], *p, *q, **pp = &p;
  int i;
  for (p = copy, q = vals; q < vals + N;) *p++ = *q++;
  p = max_of(copy, copy + N);
  out_kv("max at", (long long)(p - copy));
  out_d(*p);
  putchar('\n');
  for (q = copy + N - 1; q >= copy; --q) {
    out_d(*q);
    putchar(q == copy ? '\n' : ' ');
  }
  p = copy + 2;
  (*pp)[1] = p[-2];
  out_d(copy[3]);
  putchar('\n');
  /* Only the first five elements grow. copy[3] was just overwritten with copy[0], so it becomes
     0.0 + -1.5. */
  add_into(copy, vals, N / 2);
  for (i = 0; i < N; ++i) {
    out_d(copy[i]);
    putchar(' ');
  }
  putchar('\n');
  p = &copy[1];
  /* These change the element and leave p in place; adding and taking 1 turns the -0.0 there into
     0.0. */
  ++*p;
  (*p)--;
  *p = *p;
  out_d(*p++);
  putchar(' ');
  out_d(*p);
  putchar('\n');
  /* p is now copy + 2, giving 1 + 0 + 4 = 5. */
  out_kv("order", (p > copy) + (p <= copy + 1) * 2 + (p == &copy[2]) * 4);
  return (int)(p - copy);
}
