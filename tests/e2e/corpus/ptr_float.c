/* Pointers to float: walks up and down, differences, comparisons, and operators applied through pointers. */
#include "kout.h"

static float vals[] = {0.0f, -0.0f, 1.0f, -1.5f, 0.1f, 3.25f, 1e10f, -2.5e-5f, 123456.789f, 7.0f};
#define N (int)(sizeof vals / sizeof vals[0])

/* Starts with the first element as best, so the range must not be empty; the strict test keeps the
   earliest of equal values. Here 1e10f at index 6 wins. */
float *max_of(float *p, float *end) {
  float *best = p;
  for (++p; p != end; ++p)
    if (*p > *best) best = p;
  return best;
}

void add_into(float *dst, const float *src, int n) {
  while (n-- > 0) *dst++ += *src++;
}

int main(void) {
  float copy[N], *p, *q, **pp = &p;
  int i;
  for (p = copy, q = vals; q < vals + N;) *p++ = *q++;
  p = max_of(copy, copy + N);
  out_kv("max at", (long long)(p - copy));
  out_f(*p);
  putchar('\n');
  for (q = copy + N - 1; q >= copy; --q) {
    out_f(*q);
    putchar(q == copy ? '\n' : ' ');
  }
  p = copy + 2;
  (*pp)[1] = p[-2];
  /* Shows 0.0: the store through pp went to p[1], which is copy[3], and took copy[0]. */
  out_f(copy[3]);
  putchar('\n');
  add_into(copy, vals, N / 2);
  for (i = 0; i < N; ++i) {
    out_f(copy[i]);
    putchar(' ');
  }
  putchar('\n');
  p = &copy[1];
  ++*p;
  (*p)--;
  *p = *p;
  /* Prints copy[1] and then steps p, so the next print shows copy[2] and main returns 2. */
  out_f(*p++);
  putchar(' ');
  out_f(*p);
  putchar('\n');
  out_kv("order", (p > copy) + (p <= copy + 1) * 2 + (p == &copy[2]) * 4);
  return (int)(p - copy);
}
