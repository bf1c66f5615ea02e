/* Pointers to unsigned long: walks up and down, differences, comparisons, and operators applied through pointers. */
#include "kout.h"

static unsigned long vals[] = {0U, 1U, 2U, 7U, 12345U, 65535U, 4294967295U, 2147483648U};
#define N (int)(sizeof vals / sizeof vals[0])

/* The comparison must be unsigned: 4294967295 at index 6 wins, whereas a signed 32-bit compare
   would take it for -1 and pick 65535. The range must not be empty. */
unsigned long *max_of(unsigned long *p, unsigned long *end) {
  unsigned long *best = p;
  for (++p; p != end; ++p)
    if (*p > *best) best = p;
  return best;
}

void add_into(unsigned long *dst, const unsigned long *src, int n) {
  while (n-- > 0) *dst++ += *src++;
}

int main(void) {
  unsigned long copy[N], *p, *q, **pp = &p;
  int i;
  for (p = copy, q = vals; q < vals + N;) *p++ = *q++;
  p = max_of(copy, copy + N);
  out_kv("max at", (long long)(p - copy));
  out_u((unsigned long long)(*p));
  putchar('\n');
  for (q = copy + N - 1; q >= copy; --q) {
    out_u((unsigned long long)(*q));
    putchar(q == copy ? '\n' : ' ');
  }
  p = copy + 2;
  (*pp)[1] = p[-2];
  out_u((unsigned long long)(copy[3]));
  putchar('\n');
  /* Four elements are added, giving 0, 2, 4 and 7; copy[3] was set to 0 before, so it ends as 7
     rather than 14. */
  add_into(copy, vals, N / 2);
  for (i = 0; i < N; ++i) {
    out_u((unsigned long long)(copy[i]));
    putchar(' ');
  }
  putchar('\n');
  p = &copy[1];
  ++*p;
  (*p)--;
  *p = *p;
  /* Prints 2 from copy[1] and moves p on, so the next value is the 4 in copy[2]. */
  out_u((unsigned long long)(*p++));
  putchar(' ');
  out_u((unsigned long long)(*p));
  putchar('\n');
  out_kv("order", (p > copy) + (p <= copy + 1) * 2 + (p == &copy[2]) * 4);
  return (int)(p - copy);
}
