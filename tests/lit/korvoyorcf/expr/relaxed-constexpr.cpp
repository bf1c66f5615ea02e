// C++14 constexpr bodies run in constant expressions: locals, assignments,
// increments, loops with break and continue, switch, several returns,
// calls of void functions. Every assertion holds for g++ -std=c++14 too;
// the values are used as static_assert conditions, array bounds and
// template arguments.
// RUN: %korvoyorcf -Xc=cp --c++14 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --allow-empty --implicit-check-not=error --implicit-check-not=warning --implicit-check-not=available
constexpr int sum(int n) { int s = 0; for (int i = 0; i < n; ++i) s += i; return s; }
static_assert(sum(4) == 6 && sum(0) == 0, "");
constexpr int fact(int n) { int r = 1; while (n > 1) r *= n--; return r; }
static_assert(fact(5) == 120, "");
constexpr int sw(int n) {
  switch (n) {
    case 1: return 10;
    case 2: n += 5; break;
    case 3:
    case 4: n *= 2;
    default: n -= 1;
  }
  return n;
}
static_assert(sw(1) == 10 && sw(2) == 7 && sw(3) == 5 && sw(4) == 7 && sw(9) == 8, "");
constexpr int brk(int n) { int k = 0; for (;;) { if (k >= n) break; ++k; if (k % 2) continue; k += 10; } return k; }
static_assert(brk(5) == 12, "");
constexpr int digits(int n) { int c = 0; do { c++; n /= 10; } while (n); return c; }
static_assert(digits(12345) == 5 && digits(0) == 1, "");
constexpr int nested(int n) {
  int t = 0;
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      if (j > i) break;
      if ((i + j) % 3 == 0) continue;
      t += i * j;
    }
  return t;
}
static_assert(nested(6) == 96, "");
constexpr unsigned char wrap(unsigned char c) { c += 200; c += 100; return c; }
static_assert(wrap(0) == 44, "");
constexpr int sign(int x) { if (x < 0) return -1; else if (x == 0) return 0; return 1; }
static_assert(sign(-3) == -1 && sign(0) == 0 && sign(4) == 1, "");
constexpr int post(int x) { int y = x++; int z = --x; return y * 100 + z * 10 + x; }
static_assert(post(3) == 333, "");
constexpr int compound(int x) { x <<= 3; x |= 5; x ^= 1; x %= 7; x -= 10; x /= 2; return x; }
static_assert(compound(4) == -4, "");
constexpr void nothing(int) { }
constexpr int calls_void(int x) { nothing(x); return x; }
static_assert(calls_void(7) == 7, "");
constexpr int array_sum(int n) { int a[4] = {1, 2, 3, 4}; int s = 0; for (int i = 0; i < 4; i++) s += a[i]; for (int x : a) s += x; return s + n; }
static_assert(array_sum(1) == 21, "");
constexpr double half(int n) { double d = n; d /= 2; return d; }
static_assert(half(5) == 2.5, "");
constexpr int collatz(int n) { int steps = 0; while (n != 1) { n = n % 2 ? 3 * n + 1 : n / 2; steps++; } return steps; }
static_assert(collatz(27) == 111, "");
int bound[sum(5)];
static_assert(sizeof(bound) == 40, "");
template <int N> struct V { static const int v = N; };
static_assert(V<fact(4)>::v == 24, "");
constexpr int deep(int n) { return n == 0 ? 0 : sum(3) + deep(n - 1); }
static_assert(deep(10) == 30, "");
// Called where no constant is needed, the same functions run at run time.
int run(int n) { return sum(n) + collatz(n) + sw(n); }
