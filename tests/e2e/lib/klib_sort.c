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

/* Insertion sort below 8 elements, else quicksort on the middle element
   with a three-way partition (keys equal to it are done at once, so many
   equal keys take linear time), recursing into the smaller part and
   looping on the larger (the depth stays logarithmic). */
void qsort(void *base, size_t n, size_t size, int (*cmp)(const void *, const void *)) {
  char *b = (char *)base;
  size_t i, j, lt, gt;
  while (n >= 8) {
    /* b[0, lt) < pivot, b[lt, i) == pivot, b[gt, n) > pivot. */
    __k_swap_bytes(b, b + (n / 2) * size, size);
    lt = 0;
    i = 1;
    gt = n;
    while (i < gt) {
      int c = cmp(b + i * size, b + lt * size);
      if (c < 0) {
        __k_swap_bytes(b + lt * size, b + i * size, size);
        lt++;
        i++;
      } else if (c > 0) {
        gt--;
        __k_swap_bytes(b + i * size, b + gt * size, size);
      } else {
        i++;
      }
    }
    if (lt < n - gt) {
      qsort(b, lt, size, cmp);
      b += gt * size;
      n -= gt;
    } else {
      qsort(b + gt * size, n - gt, size, cmp);
      n = lt;
    }
  }
  for (i = 1; i < n; ++i)
    for (j = i; j > 0 && cmp(b + (j - 1) * size, b + j * size) > 0; --j)
      __k_swap_bytes(b + (j - 1) * size, b + j * size, size);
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
