/*
 * Calls small arithmetic functions through pointers that come from a selector, a table, an
 * argument or a local variable. One comparison function serves both the sort and the search that
 * depends on its order.
 */
#include <stdio.h>
#include <stdlib.h>
typedef int (*binop)(int, int);
static int add(int a, int b) { return a + b; }
static int sub(int a, int b) { return a - b; }
static int mul(int a, int b) { return a * b; }
static binop pick(char c) { return c == '+' ? add : c == '-' ? sub : mul; }
static int apply(binop f, int a, int b) { return f(a, b); }
static int cmp_int(const void *a, const void *b) {
  int x = *(const int *)a, y = *(const int *)b;
  /* Yields 1, 0 or -1 without a subtraction that could overflow. */
  return (x > y) - (x < y);
}
struct op { const char *name; binop f; };
static struct op table[] = {{"add", add}, {"sub", sub}, {"mul", mul}};
int main(void) {
  int v[] = {5, -3, 9, 0, 12, -7, 4, 4, 100, -100, 8};
  int n = sizeof v / sizeof v[0], i;
  printf("%d %d %d\n", apply(pick('+'), 3, 4), apply(pick('-'), 3, 4), apply(pick('*'), 3, 4));
  for (i = 0; i < 3; ++i) printf("%s(6,7)=%d\n", table[i].name, table[i].f(6, 7));
  qsort(v, n, sizeof v[0], cmp_int);
  for (i = 0; i < n; ++i) printf("%d ", v[i]);
  printf("\n");
  {
    int key = 9;
    /* The array must already be sorted by cmp_int; 9 is then at index 8. */
    int *hit = bsearch(&key, v, n, sizeof v[0], cmp_int);
    printf("found %d at %d\n", *hit, (int)(hit - v));
  }
  {
    int (*fp)(int, int) = &add;
    printf("%d\n", (*fp)(20, 22));
  }
  return 0;
}
