// EXCEPTIONS
// Values kept in registers across calls that may throw are the handler's
// as they were when the call threw: several live values, a value changed
// after the throwing call, and calls that end both arms of an if (their
// continuation is shared). Run at -O0, -O1 and with the full allocators.
#include <stdio.h>
int g(int k) {
  if (k > 3) throw k;
  return k + 1;
}
int f(int k) {
  int a = k, b = k * 2, c = k * 3, d = k * 5, e = k * 7, x = 1;
  long long big = 1;
  try {
    x = g(k);
    a += x; b += a; c += b; d += c; e += d;
    big = big * x + a;
    x = g(x + 1);
    a += x; b += a; c += b; d += c; e += d;
    x = g(x + 2);
    printf("none %d %d %d %d %d %d\n", a, b, c, d, e, x);
  } catch (int v) {
    printf("caught %d: %d %d %d %d %d %d %lld\n", v, a, b, c, d, e, x, big);
    return a + b + c + d + e + x;
  }
  return a - b;
}
int joined(int k) {
  int a = k * 11, b = k * 13, n = 0;
  try {
    for (int i = 0; i < 3; ++i) {
      if (i & 1)
        n += g(k + i);
      else
        n -= g(k - i);
      a += n;
      b ^= a;
    }
  } catch (int v) {
    printf("joined caught %d: %d %d %d\n", v, a, b, n);
    return a + b + n;
  }
  return n;
}
int main() {
  for (int k = -3; k < 6; ++k) printf("f(%d) = %d\n", k, f(k));
  for (int k = 0; k < 6; ++k) printf("joined(%d) = %d\n", k, joined(k));
  return 0;
}
