/* Pointers to int: walks up and down, differences, comparisons, and operators applied through pointers. */
#include "kout.h"

static int vals[] = {-16384, -12345, -7, -1, 0, 1, 2, 7, 12345, 16383};
#define N (int)(sizeof vals / sizeof vals[0])

/* Returns a pointer rather than a value so that the caller can derive the index; the range must
   not be empty. For these values it is index 9. */
int *max_of(int *p, int *end) {
  int *best = p;
  for (++p; p != end; ++p)
    if (*p > *best) best = p;
  return best;
}

void add_into(int *dst, const int *src, int n) {
  while (n-- > 0) *dst++ += *src++;
}

int main(void) {
  int copy[N], *p, *q, **pp = &p;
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
  /* Doubles the first elements except copy[3], which holds copy[0] by now: -16384 + -1 = -16385. */
  add_into(copy, vals, N / 2); /* |v| < 2^(bits/2-2) */
  for (i = 0; i < N; ++i) {
    out_i((long long)(copy[i]));
    putchar(' ');
  }
  putchar('\n');
  p = &copy[1];
  ++*p;
  (*p)--;
  *p = *p;
  /* The increment and decrement cancelled out, so this prints -24690; p then moves to copy[2],
     which holds -14. */
  out_i((long long)(*p++));
  putchar(' ');
  out_i((long long)(*p));
  putchar('\n');
  out_kv("order", (p > copy) + (p <= copy + 1) * 2 + (p == &copy[2]) * 4);
  return (int)(p - copy);
}
