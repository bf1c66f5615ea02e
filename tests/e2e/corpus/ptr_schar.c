/* Pointers to signed char: walks up and down, differences, comparisons, and operators applied through pointers. */
#include "kout.h"

static signed char vals[] = {-128, -100, -7, -1, 0, 1, 3, 100, 127};
#define N (int)(sizeof vals / sizeof vals[0])

/* Compares signed values, so 127 at index 8 wins and the negative ones stay below it. The range
   must not be empty. */
signed char *max_of(signed char *p, signed char *end) {
  signed char *best = p;
  for (++p; p != end; ++p)
    if (*p > *best) best = p;
  return best;
}

/* Each sum is formed as an int and narrowed on the store, so it may wrap: -128 + -128 becomes 0
   and -100 + -100 becomes 56. */
void add_into(signed char *dst, const signed char *src, int n) {
  while (n-- > 0) *dst++ += *src++;
}

int main(void) {
  signed char copy[N], *p, *q, **pp = &p;
  int i;
  for (p = copy, q = vals; q < vals + N;) *p++ = *q++;
  p = max_of(copy, copy + N);
  out_kv("max at", (long long)(p - copy));
  out_i((long long)(*p));
  putchar('\n');
  for (q = copy + N - 1; q >= copy; --q) {
    out_i((long long)(*q));
    putchar(q == copy ? '\n' : ' ');
  }
  p = copy + 2;
  (*pp)[1] = p[-2];
  out_i((long long)(copy[3]));
  putchar('\n');
  /* N is 9, so four elements are added; copy[3] is -128 by now and -128 + -1 wraps to 127. */
  add_into(copy, vals, N / 2);
  for (i = 0; i < N; ++i) {
    out_i((long long)(copy[i]));
    putchar(' ');
  }
  putchar('\n');
  p = &copy[1];
  ++*p;
  (*p)--;
  *p = *p;
  out_i((long long)(*p++));
  putchar(' ');
  out_i((long long)(*p));
  putchar('\n');
  out_kv("order", (p > copy) + (p <= copy + 1) * 2 + (p == &copy[2]) * 4);
  return (int)(p - copy);
}
