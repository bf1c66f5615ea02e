/* Routines that call themselves in tail position: accumulators, formals
   that change places or read one another, void routines followed by a
   plain return, conditional values, narrowing and pointer arguments, and
   calls that are not in tail position. Compiled with -Xflow=1 the tail
   calls become loops; the results stay those of the recursion. */
#include "kout.h"

long long sum_to(int n, long long acc) {
  if (n == 0) return acc;
  return sum_to(n - 1, acc + n);
}

int gcd(int a, int b) { return b == 0 ? a : gcd(b, a % b); }

unsigned fib_iter(unsigned a, unsigned b, int k) {
  if (k == 0) return a;
  return fib_iter(b, a + b, k - 1);
}

int rot(int a, int b, int c, int k) {
  if (!k) return a * 100 + b * 10 + c;
  return rot(b, c, a, k - 1);
}

void fill(int *p, int n, int v) {
  if (n == 0) return;
  *p = v * v;
  fill(p + 1, n - 1, v + 1);
  return;
}

signed char wrap(signed char c, int n) {
  if (!n) return c;
  return wrap(c + 3, n - 1);
}

double halve(double x, int n) {
  if (n <= 0) return x;
  return halve(x / 2.0, n - 1);
}

const char *skip(const char *s, char c) {
  if (*s != c) return s;
  return skip(s + 1, c);
}

int count(int n) {
  if (n == 0) return 0;
  return count(n - 1) + 2;
}

int ackermann(int m, int n) {
  if (m == 0) return n + 1;
  if (n == 0) return ackermann(m - 1, 1);
  return ackermann(m - 1, ackermann(m, n - 1));
}

int through(int n, int acc) {
  int x = acc + n;
  int *p = &x;
  if (n == 0) return *p;
  return through(n - 1, *p);
}

int main(void) {
  int buf[6], i;
  out_kv("sum_to", sum_to(10000, 5));
  out_kv("gcd", gcd(1071, 462));
  out_kv("fib", fib_iter(0, 1, 40));
  out_kv("rot1", rot(1, 2, 3, 1));
  out_kv("rot5", rot(1, 2, 3, 5));
  fill(buf, 6, -2);
  for (i = 0; i < 6; i++) out_kv("fill", buf[i]);
  out_kv("wrap", wrap(100, 20));
  out_kv("halve", (long long)(halve(1e9, 10) * 1000));
  out_s(skip("xxxyz", 'x'));
  out_s("\n");
  out_kv("count", count(500));
  out_kv("ack", ackermann(2, 3));
  out_kv("through", through(100, 0));
  return 0;
}
