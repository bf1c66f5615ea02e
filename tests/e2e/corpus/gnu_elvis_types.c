/* GNU a ?: b on int, pointer, double, long long, unsigned char; middle operand evaluated once. */
#include <stdio.h>
static int calls;
static int f(int x) { calls++; return x; }
static char *p(char *s) { calls++; return s; }
static double d(double x) { calls++; return x; }
static long long ll(long long x) { calls++; return x; }
struct S { int a, b; };
int main(void) {
  int r = 0;
  /* Only i = 0 takes the fallback 7. The digits -2, -1, 7, 1, 2 build r = -20288 with five calls,
     one per round. */
  for (int i = -2; i < 3; i++) r = r * 10 + (f(i) ?: 7);
  printf("%d %d\n", r, calls);
  /* Stops at the first non-null pointer, so p("y") is not called. */
  char *s = p(0) ?: p("x") ?: p("y");
  printf("%s %d\n", s, calls);
  printf("%g %g %d\n", d(0.0) ?: 2.5, d(-1.5) ?: 9.0, calls);
  printf("%lld %lld %d\n", ll(0) ?: 0x100000000LL, ll(0x200000000LL) ?: 1, calls);
  unsigned char uc = 0; unsigned char v = uc ?: 200; printf("%d\n", v);
  /* The zeros at 0, 2 and 4 add the already incremented index times 100: 100 + 300 + 500 + 3 + 5 =
     908. */
  int a[5] = {0, 3, 0, 5, 0}; int idx = 0, sum = 0;
  while (idx < 5) sum += a[idx++] ?: idx * 100;
  printf("%d %d\n", sum, idx);
  struct S st = {0, 4}; int *q = st.a ? &st.a : 0; q = q ?: &st.b; printf("%d\n", *q);
  printf("%d\n", (f(0) ?: f(0)) ?: f(3));
  return calls;
}
