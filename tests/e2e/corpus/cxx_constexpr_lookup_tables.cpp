// constexpr functions: recursion (power, gcd, popcount, digit sums), a
// constexpr array of structs as a lookup table searched by a constexpr
// function, constexpr member functions on literal types, results as array
// bounds, template arguments, case labels and enumerators, and the same
// functions called at run time with run-time arguments.
#include <stdio.h>
// Squares the base and halves the exponent, multiplying in b where the exponent is odd: ipow(3,
// 13) is 3 * 81 * 6561 = 1594323. The base is squared once more even at e == 1, so that square
// must fit in long too.
constexpr long ipow(long b, unsigned e) { return e == 0 ? 1 : (e & 1 ? b : 1) * ipow(b * b, e / 2); }
constexpr int popcount(unsigned v) { return v ? (v & 1) + popcount(v >> 1) : 0; }
constexpr int digits(unsigned long long v) { return v < 10 ? 1 : 1 + digits(v / 10); }
// Trial division stops once d * d exceeds n, since a composite has a divisor no larger than its
// root. For n = 1 this would return true at once, hence the n >= 2 test in is_prime.
constexpr bool is_prime_from(int n, int d) { return d * d > n ? true : n % d == 0 ? false : is_prime_from(n, d + 1); }
constexpr bool is_prime(int n) { return n >= 2 && is_prime_from(n, 2); }
// k counts from zero and drops only when from is prime, so nth_prime(4) passes 2, 3, 5, 7 and
// returns 11.
constexpr int nth_prime(int k, int from = 2) { return is_prime(from) ? (k == 0 ? from : nth_prime(k - 1, from + 1)) : nth_prime(k, from + 1); }
struct Op { char sym; int prec; bool right; };
constexpr Op ops[] = {{'+', 1, false}, {'-', 1, false}, {'*', 2, false}, {'/', 2, false}, {'^', 3, true}};
constexpr int nops = sizeof ops / sizeof ops[0];
constexpr int find_op(char c, int i = 0) { return i == nops ? -1 : ops[i].sym == c ? i : find_op(c, i + 1); }
// The -1 from find_op must be caught before indexing; an unknown symbol gets precedence 0, which
// no table entry uses.
constexpr int prec(char c) { return find_op(c) < 0 ? 0 : ops[find_op(c)].prec; }
struct Box {
  int w, h;
  constexpr Box(int a, int b) : w(a), h(b) {}
  constexpr int area() const { return w * h; }
  constexpr Box grow(int by) const { return Box(w + by, h + by); }
  constexpr bool fits(Box o) const { return w <= o.w && h <= o.h; }
};
constexpr Box small(2, 3);
constexpr Box big = small.grow(4);
static_assert(big.area() == 42 && small.fits(big) && !big.fits(small), "boxes");
static_assert(ipow(3, 13) == 1594323 && popcount(0xF0F0u) == 8 && digits(18446744073709551615ULL) == 20, "math");
static_assert(nth_prime(10) == 31, "primes");
static_assert(prec('^') == 3 && prec('x') == 0 && ops[find_op('/')].prec == 2, "table");
template <int N> struct Tag { static const int value = N; };
enum Sizes { Area = small.grow(1).area(), Pow = (int)ipow(2, 10) };
char buffer[digits(123456789)];
const char* classify(int c) {
  switch (c) {
    // These labels come from the table as 1, 2 and 3; giving two of these operators equal
    // precedence would make duplicate labels and stop compilation.
    case prec('+'): return "additive";
    case prec('*'): return "multiplicative";
    case prec('^'): return "power";
    default: return "none";
  }
}
int main() {
  printf("tag %d area %d pow %d buf %u\n", Tag<nth_prime(4)>::value, Area, Pow, (unsigned)sizeof buffer);
  for (const char* s = "+*^?"; *s; ++s) printf("%c:%s ", *s, classify(prec(*s)));
  printf("\n");
  // Reading a volatile is no constant expression, so the calls below take their arguments at run
  // time.
  volatile int n = 20;
  printf("runtime pow %ld popcount %d digits %d prime %d nth %d\n", ipow(n, 3), popcount(n * 12345u), digits(n * 1000000007ULL), is_prime(n + 3), nth_prime(n));
  Box b(n, n / 2);
  printf("grow %d fits %d\n", b.grow(1).area(), b.fits(big));
  return 0;
}
