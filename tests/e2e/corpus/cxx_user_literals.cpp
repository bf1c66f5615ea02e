// User-defined literals: cooked operators for integers, floating numbers,
// characters and strings (with their length), raw operators with the
// number's spelling (also one too large for any integer type), and a
// literal operator returning a class.
#include <stdio.h>
typedef decltype(sizeof 0) size_t;
unsigned long long operator"" _k(unsigned long long v) { return v * 1000; }
long double operator"" _h(long double v) { return v / 2; }
int operator"" _len(const char* s, size_t n) { return (int)n * 10 + s[0]; }
char operator"" _up(char c) { return c - 32; }
int operator"" _raw(const char* s) {
  int n = 0;
  while (s[n]) ++n;
  return n * 100 + s[0];
}
struct Meters { double v; };
Meters operator"" _m(long double v) {
  Meters m = {(double)v};
  return m;
}
struct Scale {
  int by(int x) const { return x * 2_k; }
};
int main() {
  printf("%llu %.2f %d %c %d\n", 3_k, (double)5.0_h, "abcd"_len, 'q'_up, 0x42_raw);
  Scale s;
  printf("%d %.1f %d %d\n", 123456789012345678901234567890_raw, (2.5_m).v, ""_len, s.by(3));
  return 0;
}
