/* Cold routines save and restore their registers through the out-of-line
   routines: values live across calls in every callee-saved general and
   floating register, a frame past 32 KiB, a variable frame, recursion,
   and a cold routine that calls another. */
#include <stdio.h>
#include <string.h>

#pragma cold "mix"
#pragma cold "wide"
#pragma cold "big"
#pragma cold "vla"
#pragma cold "rec"
#pragma cold "floats_only"

static int bump(int x) { return x * 3 + 1; }
static double half(double x) { return x / 2.0; }

/* Many integer and floating values kept across calls. */
int mix(int a, double d) {
  int v0 = bump(a), v1 = bump(v0), v2 = bump(v1), v3 = bump(v2), v4 = bump(v3);
  int v5 = bump(v4), v6 = bump(v5), v7 = bump(v6), v8 = bump(v7), v9 = bump(v8);
  double e0 = half(d), e1 = half(e0 + 1), e2 = half(e1 + 2), e3 = half(e2 + 3);
  double e4 = half(e3 + 4), e5 = half(e4 + 5);
  int s = bump(v0 ^ v9);
  return s + v0 + v1 + v2 + v3 + v4 + v5 + v6 + v7 + v8 + v9 +
         (int)(e0 * 64 + e1 * 32 + e2 * 16 + e3 * 8 + e4 * 4 + e5 * 2);
}

/* The most general registers the allocator will take. */
long wide(long a) {
  long r[18];
  for (int i = 0; i < 18; i++) r[i] = bump((int)a + i);
  long t = 0;
  for (int i = 0; i < 18; i++) t = t * 7 + r[i] + bump(i);
  return t;
}

/* A frame too large for a 16-bit displacement. */
int big(int n) {
  char buf[40000];
  memset(buf, n, sizeof buf);
  int k = bump(n);
  buf[39999] = (char)k;
  double d = half(k);
  return buf[0] + buf[20000] + buf[39999] + k + (int)d;
}

/* A variable frame (frame pointer). */
int vla(int n) {
  int a[n];
  double f = half(n);
  for (int i = 0; i < n; i++) a[i] = bump(i);
  int s = 0;
  for (int i = 0; i < n; i++) s += a[i] + bump(s);
  return s + (int)(f * 10);
}

int rec(int n, double x) {
  if (n == 0) return (int)x;
  int k = bump(n);
  double y = half(x) + n;
  return k + rec(n - 1, y) + (int)y;
}

double floats_only(double a, double b) {
  double p = half(a), q = half(b), r = half(p + q);
  return p * q + r + half(r);
}

int main(void) {
  int guard = 12345;
  double dguard = 0.25;
  printf("mix %d\n", mix(3, 100.0));
  printf("wide %ld\n", wide(5));
  printf("big %d\n", big(7));
  printf("vla %d %d\n", vla(1), vla(17));
  printf("rec %d\n", rec(30, 1000.0));
  printf("floats %g\n", floats_only(3.0, 5.0));
  /* The caller's own values survive the cold callees. */
  printf("guard %d %g\n", guard + mix(1, 2.0) - mix(1, 2.0), dguard + floats_only(1, 1) - floats_only(1, 1));
  return 0;
}
