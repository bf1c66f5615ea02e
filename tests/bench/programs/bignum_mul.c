/* Multi-precision arithmetic: schoolbook multiplication and factorials in base 10^4. */
#include <stdio.h>
#include <stdlib.h>
/* Computes 300!, 301! or 302! depending on the repetition, squares it and folds both numbers into
   a hash. A number is n limbs of four decimal digits, lowest limb first, and products are cut off
   at LIMBS limbs. */
#define LIMBS 700
typedef struct { int n; unsigned d[LIMBS]; } Big;
static Big a, b, c;
static void set(Big *x, unsigned v) { x->n = 0; while (v) { x->d[x->n++] = v % 10000; v /= 10000; } }
static void mul_small(Big *x, unsigned m) {
  unsigned carry = 0;
  /* With 5000 in a limb and m = 3, v is 15000: 5000 stays and 1 is carried. */
  for (int i = 0; i < x->n; i++) { unsigned v = x->d[i] * m + carry; x->d[i] = v % 10000; carry = v / 10000; }
  while (carry && x->n < LIMBS) { x->d[x->n++] = carry % 10000; carry /= 10000; }
}
static void mul(Big *r, const Big *x, const Big *y) {
  static unsigned long long t[2 * LIMBS];
  int n = x->n + y->n;
  if (n > LIMBS) n = LIMBS;
  for (int i = 0; i < n; i++) t[i] = 0;
  for (int i = 0; i < x->n; i++)
    for (int j = 0; j < y->n && i + j < n; j++) t[i + j] += (unsigned long long)x->d[i] * y->d[j];
  /* Carries wait until all columns are summed; up to 700 products just under 10^8 need the 64-bit
     accumulator. */
  unsigned long long carry = 0;
  for (int i = 0; i < n; i++) { carry += t[i]; r->d[i] = (unsigned)(carry % 10000); carry /= 10000; }
  r->n = n;
  while (r->n > 1 && !r->d[r->n - 1]) r->n--;
}
static unsigned digest(const Big *x) { unsigned h = (unsigned)x->n; for (int i = 0; i < x->n; i++) h = h * 10007 + x->d[i]; return h; }
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  unsigned h = 0;
  for (int r = 0; r < reps; r++) {
    set(&a, 1);
    for (unsigned k = 2; k <= 300 + (unsigned)r % 3; k++) mul_small(&a, k);
    b = a;
    mul(&c, &a, &b);
    h ^= digest(&a) + digest(&c);
  }
  printf("bignum %u %d\n", h, c.n);
  return 0;
}
