/*
 * Runs loops whose trip counts depend on their data, including an empty string and a null list.
 */
#include <stdio.h>
struct N { struct N *next; int v; };
__attribute__((noinline)) int len(const char *s) { int n = 0; while (s[n]) n++; return n; }
__attribute__((noinline)) int walk(struct N *p) { int s = 0; while (p) { s += p->v; p = p->next; } return s; }
/* The shift precedes the test: 1000 needs 8 shifts to reach 3, and 2 still takes one. */
__attribute__((noinline)) int halve(unsigned x) { int k = 0; do { x >>= 1; k++; } while (x > 3); return k; }
int main(void) {
  struct N c = {0, 3}, b = {&c, 4}, a = {&b, 5};
  printf("%d %d %d %d %d %d\n", len(""), len("a"), len("hello, world"), walk(&a), walk(0), halve(1000) + halve(2));
  return 0;
}
