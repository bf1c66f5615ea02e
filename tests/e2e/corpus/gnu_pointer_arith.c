/* GNU C arithmetic on void * and function pointers counts bytes, in
   every form: p + n, n + p, p - n, p += n, p -= n, p++ and p--, with
   operands of every integer width and sign. */
#include <stdio.h>

static char buf[64];

static int off(const void *p) { return (int)((const char *)p - buf); }
static int f(void) { return 1; }

int main(void) {
  void *p = buf + 8;
  const void *cp = buf + 8;
  int n = 3;
  unsigned u = 5;
  long long ll = 7;
  signed char sc = -2;
  unsigned short us = 11;
  void *q;
  printf("%d %d %d %d\n", off(p + 2), off(2 + p), off(p + n), off(n + p));
  printf("%d %d %d %d\n", off(p + u), off(u + p), off(p + ll), off(ll + p));
  printf("%d %d %d %d\n", off(p + sc), off(sc + p), off(p + us), off(us + p));
  printf("%d %d %d\n", off(cp + n), off(n + cp), off(cp - n));
  printf("%d %d %d\n", off(p - 2), off(p - n), off(p - sc));
  printf("%d\n", off((char *)(p + 2) + 1));
  printf("%d\n", (int)((p + 10) - p));
  q = p;
  q += n;
  printf("%d", off(q));
  q -= 1;
  printf(" %d", off(q));
  q++;
  printf(" %d", off(q));
  q--;
  printf(" %d", off(q));
  printf(" %d %d\n", off(q++), off(++q));
  printf("%d\n", off(&*(char *)(p + n)));
  printf("%d\n", (int)((char *)(f + 3) - (char *)f));
  printf("%d\n", (int)((char *)(2 + f) - (char *)f));
  printf("%d\n", (int)sizeof(p + 1) + (int)sizeof(*buf));
  return 0;
}
