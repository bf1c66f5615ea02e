/* Bit-field values through comma, assignment and increment promote as the field does (reduced from a generated program). */
#include <stdio.h>
struct S { unsigned u25 : 25; signed s10 : 10; unsigned u31 : 31; unsigned u32 : 32; unsigned char uc : 7; unsigned long long l40 : 40; };
struct S g = {3310, -15, 9, 5, 3, 7};
int x;
long long ll(long long v) { return v; }
int main(void) {
  struct S *p = &g;
  printf("%d %d %d\n", -(x, g.u25) < 0, ~(g.u25 = 5) < 0, -(p->u31 += 1) < 0);
  printf("%d %d\n", (g.uc = 100) - 101 < 0, -g.uc++ < 0);
  printf("%lld %lld\n", ll(-(x, g.u25)), ll((x, g.u32) - 10));
  switch ((x, g.u25) - 10) { case -5: printf("neg\n"); break; default: printf("other\n"); }
  printf("%d\n", (x ? g.u25 : (x, g.u25)) - 10 < 0);
  printf("%d %d\n", (int)sizeof(-(x, g.u25)), (int)sizeof((x, g.u32) + 0));
  unsigned long long w = (x, g.u32) - 10;
  printf("%llu\n", w);
  return 0;
}
