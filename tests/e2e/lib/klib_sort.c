/* qsort and bsearch of the end-to-end tests' C library, compiled by
   korvoyorcf itself.  A unit of their own: programs that do not sort link
   without them while the compiler cannot build calls through pointers. */
/* Helpers have external linkage under a __k_ prefix: a static routine
   called by one declared earlier ends the compiler with a crash today
   (corpus/bug_saved_static.c). */
#include <stddef.h>
#include <stdlib.h>

void __k_swap_bytes(char *a, char *b, size_t n) {
  while (n--) {
    char t = *a;
    *a++ = *b;
    *b++ = t;
  }
}

/* Insertion sort below 8 elements, else quicksort on the middle element. */
void qsort(void *base, size_t n, size_t size, int (*cmp)(const void *, const void *)) {
  char *b = (char *)base;
  size_t i, j, last;
  if (n < 2) return;
  if (n < 8) {
    for (i = 1; i < n; ++i)
      for (j = i; j > 0 && cmp(b + (j - 1) * size, b + j * size) > 0; --j) __k_swap_bytes(b + (j - 1) * size, b + j * size, size);
    return;
  }
  __k_swap_bytes(b, b + (n / 2) * size, size);
  last = 0;
  for (i = 1; i < n; ++i)
    if (cmp(b + i * size, b) < 0) __k_swap_bytes(b + ++last * size, b + i * size, size);
  __k_swap_bytes(b, b + last * size, size);
  qsort(b, last, size, cmp);
  qsort(b + (last + 1) * size, n - last - 1, size, cmp);
}

void *bsearch(const void *key, const void *base, size_t n, size_t size, int (*cmp)(const void *, const void *)) {
  const char *b = (const char *)base;
  size_t lo = 0, hi = n;
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    int c = cmp(key, b + mid * size);
    if (c == 0) return (void *)(b + mid * size);
    if (c < 0) hi = mid;
    else lo = mid + 1;
  }
  return 0;
}
