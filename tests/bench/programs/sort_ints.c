/* Sorting: quicksort, merge sort and heap sort of pseudo-random integers. */
#include <stdio.h>
#include <stdlib.h>
/* Sorts copies of the same random array with three algorithms and hashes each result. The
   multipliers 1, 3 and 7 keep equal digests from simply cancelling in the XOR. */
#define N 20000
static int a[N], b[N], tmp[N];
static unsigned seed = 12345;
static unsigned rnd(void) { seed = seed * 1103515245u + 12345u; return seed >> 8; }
static void quick(int *v, int lo, int hi) {
  while (lo < hi) {
    /* The pivot is copied by value because the swaps may move it. Both scans stop at elements
       equal to it, which keeps them inside the range. */
    int p = v[(lo + hi) / 2], i = lo, j = hi;
    while (i <= j) {
      while (v[i] < p) i++;
      while (v[j] > p) j--;
      if (i <= j) { int t = v[i]; v[i] = v[j]; v[j] = t; i++; j--; }
    }
    /* Recursing into the smaller part and looping on the larger one keeps the depth logarithmic. */
    if (j - lo < hi - i) { quick(v, lo, j); lo = i; } else { quick(v, i, hi); hi = j; }
  }
}
static void merge_sort(int *v, int n) {
  for (int w = 1; w < n; w *= 2) {
    for (int lo = 0; lo < n; lo += 2 * w) {
      /* Clipping handles a short tail: with n = 5, w = 2 and lo = 4, both bounds are 5 and the
         single element is just copied. */
      int mid = lo + w < n ? lo + w : n, hi = lo + 2 * w < n ? lo + 2 * w : n;
      int i = lo, j = mid, k = lo;
      while (i < mid && j < hi) tmp[k++] = v[i] <= v[j] ? v[i++] : v[j++];
      while (i < mid) tmp[k++] = v[i++];
      while (j < hi) tmp[k++] = v[j++];
    }
    for (int i = 0; i < n; i++) v[i] = tmp[i];
  }
}
static void sift(int *v, int i, int n) {
  for (;;) {
    int l = 2 * i + 1, m = i;
    if (l < n && v[l] > v[m]) m = l;
    if (l + 1 < n && v[l + 1] > v[m]) m = l + 1;
    if (m == i) return;
    int t = v[i]; v[i] = v[m]; v[m] = t; i = m;
  }
}
static void heap_sort(int *v, int n) {
  /* Starts at the last element that has a child; leaves are heaps already. */
  for (int i = n / 2 - 1; i >= 0; i--) sift(v, i, n);
  for (int e = n - 1; e > 0; e--) { int t = v[0]; v[0] = v[e]; v[e] = t; sift(v, 0, e); }
}
static unsigned check(const int *v, int n) {
  unsigned h = 0;
  /* Returns 0 as soon as a pair is out of order. */
  for (int i = 0; i < n; i++) { if (i && v[i - 1] > v[i]) return 0; h = h * 31 + (unsigned)v[i]; }
  return h;
}
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  unsigned h = 0;
  for (int r = 0; r < reps; r++) {
    for (int i = 0; i < N; i++) a[i] = (int)(rnd() % 100000) - 50000;
    for (int i = 0; i < N; i++) b[i] = a[i];
    quick(b, 0, N - 1); h ^= check(b, N);
    for (int i = 0; i < N; i++) b[i] = a[i];
    merge_sort(b, N); h ^= check(b, N) * 3;
    for (int i = 0; i < N; i++) b[i] = a[i];
    heap_sort(b, N); h ^= check(b, N) * 7;
  }
  printf("sort %u\n", h);
  return 0;
}
