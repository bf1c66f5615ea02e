/*
 * Loads and stores through pointers moved by a constant and then indexed, in functions kept from
 * being inlined so that the addresses arrive as arguments.
 */
#include <stdio.h>
struct S { int a, b, c; double d; };
__attribute__((noinline)) int f1(struct S *s, int i) { int *p = &s->a; return p[1] + p[2] + (int)s[i].d; }
__attribute__((noinline)) int f2(char *p, int k) { char *q = p + 3; return q[0] + q[k] + (p + 8)[0]; }
__attribute__((noinline)) void f3(short *p, int n) { for (int i = 0; i < n; i++) { short *q = p + 1; q[i] = (short)i; } }
int main(void) {
  struct S s[3] = {{1, 2, 3, 4.5}, {5, 6, 7, 8.5}, {9, 10, 11, 12.5}};
  char buf[16]; for (int i = 0; i < 16; i++) buf[i] = (char)(i * 3);
  short sh[10] = {0};
  /* Fills sh[1] to sh[9], as q starts one element in. */
  f3(sh, 9);
  printf("%d %d %d %d\n", f1(s, 1), f1(s + 1, 1), f2(buf, 4), sh[5] + sh[9]);
  return 0;
}
