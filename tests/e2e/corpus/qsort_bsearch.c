/* qsort and bsearch with callbacks over ints, long longs, doubles, strings and structures; a compare through a table of routines. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
struct R { short k; double w; char name[5]; };
/* Counts the calls of ci, including those made through cid. */
static int ncmp;
/* The difference of two tests gives -1, 0 or 1 and cannot overflow as x - y could. */
static int ci(const void *a, const void *b) { ncmp++; int x = *(const int *)a, y = *(const int *)b; return (x > y) - (x < y); }
/* Exchanging the arguments reverses the order, so this sorts downwards. */
static int cid(const void *a, const void *b) { return ci(b, a); }
static int cll(const void *a, const void *b) { long long x = *(const long long *)a, y = *(const long long *)b; return x < y ? -1 : x > y; }
static int cd(const void *a, const void *b) { double x = *(const double *)a, y = *(const double *)b; return (x > y) - (x < y); }
/* The array elements are themselves pointers, so each argument is a pointer to a char pointer and
   is dereferenced once before strcmp. */
static int cs(const void *a, const void *b) { return strcmp(*(const char *const *)a, *(const char *const *)b); }
/* Orders by k, then w, then name. The names are all different, so no two records compare equal and
   the output does not depend on how qsort treats ties. */
static int cr(const void *a, const void *b) {
  const struct R *x = a, *y = b;
  if (x->k != y->k) return x->k - y->k;
  if (x->w != y->w) return (x->w > y->w) - (x->w < y->w);
  return strcmp(x->name, y->name);
}
static int (*const table[])(const void *, const void *) = {ci, cid};
int main(void) {
  int a[200]; long long l[50]; double d[40]; struct R r[30];
  const char *s[] = {"pear", "apple", "fig", "banana", "cherry", "date", "kiwi", "apple2", "Zed", ""};
  srand(7);
  for (int i = 0; i < 200; i++) a[i] = (int)(rand() % 1000) - 500;
  for (int i = 0; i < 50; i++) l[i] = ((long long)rand() << 20) - ((long long)rand() << 30);
  for (int i = 0; i < 40; i++) d[i] = (rand() % 10000) / 7.0 - 700;
  for (int i = 0; i < 30; i++) { r[i].k = (short)(rand() % 5 - 2); r[i].w = (rand() % 100) * 0.5; sprintf(r[i].name, "r%d", i); }
  for (int t = 0; t < 2; t++) {
    qsort(a, 200, sizeof a[0], table[t]);
    for (int i = 0; i < 200; i += 17) printf("%d ", a[i]);
    printf("\n");
  }
  /* The loop ended with the descending order, and bsearch with ci needs the array ascending. */
  qsort(a, 200, sizeof a[0], ci);
  int hits = 0;
  /* The keys reach past both ends of the value range to cover misses. Only the value found is
     checked, since with duplicates bsearch may return any of the equal elements. */
  for (int k = -510; k <= 510; k += 3) { int *p = bsearch(&k, a, 200, sizeof a[0], ci); if (p) { hits++; if (*p != k) printf("bad\n"); } }
  printf("hits %d cmps>0 %d\n", hits, ncmp > 0);
  qsort(l, 50, sizeof l[0], cll);
  for (int i = 0; i < 50; i += 7) printf("%lld ", l[i]);
  printf("\n");
  qsort(d, 40, sizeof d[0], cd);
  for (int i = 0; i < 40; i += 5) printf("%.3f ", d[i]);
  printf("\n");
  qsort(s, 10, sizeof s[0], cs);
  for (int i = 0; i < 10; i++) printf("[%s]", s[i]);
  printf("\n");
  const char *key = "fig";
  /* The key is passed as the address of a char pointer to match what cs expects; fig is found at
     index 7. */
  const char **f = bsearch(&key, s, 10, sizeof s[0], cs);
  printf("%s %d\n", f ? *f : "none", f ? (int)(f - s) : -1);
  qsort(r, 30, sizeof r[0], cr);
  for (int i = 0; i < 30; i++) printf("%d/%.1f/%s ", r[i].k, r[i].w, r[i].name);
  printf("\n");
  qsort(a, 0, sizeof a[0], ci);
  qsort(a, 1, sizeof a[0], ci);
  /* A search among zero elements must return null, so this prints 1. */
  printf("%d\n", bsearch(&hits, a, 0, sizeof a[0], ci) == 0);
  return 0;
}
