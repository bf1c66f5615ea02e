/*
 * Runs small classic routines on fixed inputs and prints their results. The array v is filled by a
 * wrapping unsigned generator, then sorted, and only then searched, since binsearch needs
 * ascending order.
 */
#include <stdio.h>
#include <string.h>
static int gcd(int a, int b) { while (b) { int t = a % b; a = b; b = t; } return a; }
static void sieve(int n) {
  /* Static storage outlives the call, so it is cleared each time; n may be at most 1000. */
  static char composite[1001];
  int i, j, count = 0;
  memset(composite, 0, sizeof composite);
  for (i = 2; i <= n; ++i) {
    if (composite[i]) continue;
    count++;
    for (j = i * i; j <= n; j += i) composite[j] = 1;
  }
  printf("primes<=%d: %d\n", n, count);
}
static void quicksort(int *a, int lo, int hi) {
  /* The pivot is copied by value because swaps can move its element. Scans stop on equal values,
     which keeps them inside the range. */
  int i = lo, j = hi, pivot = a[(lo + hi) / 2];
  while (i <= j) {
    while (a[i] < pivot) i++;
    while (a[j] > pivot) j--;
    if (i <= j) { int t = a[i]; a[i] = a[j]; a[j] = t; i++; j--; }
  }
  if (lo < j) quicksort(a, lo, j);
  if (i < hi) quicksort(a, i, hi);
}
/* Needs n of at least 1, as 0 would loop forever; 6 takes 8 steps. */
static int collatz(long long n) { int steps = 0; while (n != 1) { n = n & 1 ? 3 * n + 1 : n / 2; steps++; } return steps; }
static void matmul(void) {
  int a[4][4], b[4][4], c[4][4], i, j, k;
  for (i = 0; i < 4; ++i) for (j = 0; j < 4; ++j) { a[i][j] = i + j; b[i][j] = i - j; }
  for (i = 0; i < 4; ++i) for (j = 0; j < 4; ++j) { c[i][j] = 0; for (k = 0; k < 4; ++k) c[i][j] += a[i][k] * b[k][j]; }
  for (i = 0; i < 4; ++i) printf("%d %d %d %d\n", c[i][0], c[i][1], c[i][2], c[i][3]);
}
static int binsearch(const int *a, int n, int key) {
  /* Both bounds are inclusive, so n = 0 gives an empty range and -1. */
  int lo = 0, hi = n - 1;
  while (lo <= hi) { int mid = (lo + hi) / 2; if (a[mid] == key) return mid; if (a[mid] < key) lo = mid + 1; else hi = mid - 1; }
  return -1;
}
int main(void) {
  int v[50], i, best = 0, arg = 0;
  unsigned s = 7;
  printf("%d %d %d\n", gcd(1071, 462), gcd(17, 5), gcd(0, 9));
  sieve(1000);
  for (i = 0; i < 50; ++i) { s = s * 1664525u + 1013904223u; v[i] = (int)(s % 1000); }
  quicksort(v, 0, 49);
  for (i = 0; i < 50; ++i) printf("%d%c", v[i], i % 10 == 9 ? '\n' : ' ');
  printf("%d %d\n", binsearch(v, 50, v[17]) >= 0, binsearch(v, 50, 1001));
  /* The strict comparison keeps the smallest start among equal lengths. */
  for (i = 1; i < 10000; ++i) { int c = collatz(i); if (c > best) best = c, arg = i; }
  printf("collatz %d %d\n", arg, best);
  matmul();
  return 0;
}
