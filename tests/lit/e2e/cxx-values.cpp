// C++ values without classes run as the reference build runs them: bool
// arithmetic and conversions, a const reference bound to a temporary,
// references and pointers of namespace scope bound to static objects,
// enumerations in switches, inline functions, local statics, loops that
// declare variables and swapping through references.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.ours
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: diff %t.ref %t.ours
#include <stdio.h>

namespace cfg {
const int limit = 4;
int table[4] = {3, 1, 4, 1};
int &first = table[0];
int *second = &table[1];
}
int gx = 9;
int &gr = gx;
enum Mode { slow, fast = 5, turbo };

inline int sq(int x) { return x * x; }
static bool is_even(int v) { return v % 2 == 0; }
int mul(int v, int by) { return v * by; }
double half(double v) { return v / 2; }
int count_calls() {
  static int n = 0;
  return ++n;
}
void swap(int &a, int &b) {
  int t = a;
  a = b;
  b = t;
}
const int &bigger(const int &a, const int &b) {
  if (a > b) return a;
  return b;
}
int sum_to(int n) {
  int s = 0;
  for (int i = 1; i <= n; ++i) s += i;
  return s;
}
const char *mode_name(Mode m) {
  switch (m) {
    case slow: return "slow";
    case fast: return "fast";
    default: return "other";
  }
}

int main() {
  const int &c = 41;
  int a = 1, b = 2;
  swap(a, b);
  bool t = is_even(4), f = is_even(3);
  bool both = t && !f;
  bool from_int = 7;
  int (*fp)(int, int) = mul;
  double (*dp)(double) = half;
  count_calls();
  count_calls();
  int x = (int)2.9 + (int)'a';
  gr += 1;
  cfg::first = 7;
  *cfg::second += 10;
  int y = bigger(a, b);
  int z = sum_to(4);
  if (z) printf("z=%d\n", z);
  printf("%d %d %d %d %d %d %d\n", c + 1, a, b, (int)t, (int)f, (int)both, sq(5));
  printf("%d %g %d %d %d\n", fp(2, 5), dp(3.0), count_calls(), x, (int)from_int);
  printf("%d %d %d %d %d %s %s\n", gx, cfg::table[0], cfg::table[1], y, cfg::limit, mode_name(fast),
         mode_name(turbo));
  printf("%d %d %d\n", (int)sizeof(bool), (int)(t + t), (int)(t ^ f));
  return 0;
}
