// Numeric code over templates: a matrix template with a member operator
// template, a base-1e9 big number, a hand-written quicksort over strings
// and ints, dynamic programming over nested vectors, and a bytecode loop
// whose switch condition is a functional cast (switch (Op(code[pc++]))
// was read as a declaration and refused).
// CXX_LIBRARY
#include <cstdio>
#include <cstdint>
#include <cmath>
#include <string>
#include <vector>
#include <algorithm>
#include <utility>

// Runs unrelated numeric exercises one after another from main and prints each result, so a wrong
// step shows as a changed number. Matrix products and big-number sums build new values from their
// operands, while quick sorts in place through iterators and a comparator. The generated ints are
// sorted again with std::sort to check quick. The bytecode loop keeps its operands in the VM
// object, but its program counter is local to run.
template <class T, int R, int C> struct Mat {
  T a[R][C];
  static Mat identity() { Mat m{}; for (int i = 0; i < R && i < C; ++i) m.a[i][i] = T(1); return m; }
  T* operator[](int r) { return a[r]; }
  const T* operator[](int r) const { return a[r]; }
  // K is deduced from the right operand, whose row count must equal C. The result starts zeroed
  // because the loops accumulate into it: in main, element [0][0] becomes 1*7 + 2*9 + 3*11 = 58.
  template <int K> Mat<T, R, K> operator*(const Mat<T, C, K>& o) const {
    Mat<T, R, K> m{};
    for (int i = 0; i < R; ++i)
      for (int k = 0; k < C; ++k)
        for (int j = 0; j < K; ++j) m.a[i][j] += a[i][k] * o.a[k][j];
    return m;
  }
  Mat& operator+=(const Mat& o) { for (int i = 0; i < R; ++i) for (int j = 0; j < C; ++j) a[i][j] += o.a[i][j]; return *this; }
};

class BigNum {
  std::vector<std::uint32_t> d_;  // base 1e9, little-endian
 public:
  // The do-while stores a digit even for 0, which str() needs when it calls back(). 999999999999
  // becomes {999999999, 999}.
  BigNum(std::uint64_t v = 0) { do { d_.push_back(std::uint32_t(v % 1000000000u)); v /= 1000000000u; } while (v); }
  BigNum& operator*=(std::uint32_t m) {
    std::uint64_t carry = 0;
    for (auto& x : d_) { std::uint64_t t = std::uint64_t(x) * m + carry; x = std::uint32_t(t % 1000000000u); carry = t / 1000000000u; }
    while (carry) { d_.push_back(std::uint32_t(carry % 1000000000u)); carry /= 1000000000u; }
    return *this;
  }
  friend BigNum operator+(const BigNum& a, const BigNum& b) {
    // The default constructor has already stored a zero digit; left in place, it would shift the
    // sum up by one base-1e9 position.
    BigNum r; r.d_.clear();
    std::uint32_t carry = 0;
    // A carry left after the longer operand ends buys one more pass, which appends it as the new
    // top digit.
    for (std::size_t i = 0; i < std::max(a.d_.size(), b.d_.size()) || carry; ++i) {
      std::uint64_t s = carry + (i < a.d_.size() ? a.d_[i] : 0) + (i < b.d_.size() ? b.d_[i] : 0);
      r.d_.push_back(std::uint32_t(s % 1000000000u)); carry = std::uint32_t(s / 1000000000u);
    }
    return r;
  }
  std::string str() const {
    std::string s = std::to_string(d_.back());
    char buf[16];
    // Digits below the top one are padded to nine places so their leading zeros survive: {5, 1}
    // prints as 1000000005.
    for (std::size_t i = d_.size() - 1; i-- > 0;) { std::snprintf(buf, sizeof buf, "%09u", d_[i]); s += buf; }
    return s;
  }
};

template <class It, class Cmp> void quick(It lo, It hi, Cmp cmp) {
  while (hi - lo > 1) {
    // The pivot is copied because the swaps below may move the element it came from. The
    // comparator must be strict: both scans then stop at elements equal to the pivot.
    auto pivot = *(lo + (hi - lo) / 2);
    It i = lo, j = hi - 1;
    while (i <= j) {
      while (cmp(*i, pivot)) ++i;
      while (cmp(pivot, *j)) --j;
      if (i <= j) { std::iter_swap(i, j); ++i; --j; }
    }
    // Recursing into the smaller part and looping on the larger keeps the recursion depth
    // logarithmic even when the splits are uneven.
    if (j - lo < hi - i) { quick(lo, j + 1, cmp); lo = i; } else { quick(i, hi, cmp); hi = j + 1; }
  }
}

int lcs(const std::string& a, const std::string& b) {
  // dp[i][j] is the answer for the first i characters of a and the first j of b. The extra zero
  // row and column stand for empty prefixes.
  std::vector<std::vector<int>> dp(a.size() + 1, std::vector<int>(b.size() + 1));
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j)
      dp[i][j] = a[i - 1] == b[j - 1] ? dp[i - 1][j - 1] + 1 : std::max(dp[i - 1][j], dp[i][j - 1]);
  return dp[a.size()][b.size()];
}

struct VM {
  enum Op : std::uint8_t { PUSH, ADD, MUL, DUP, SWAP, JNZ, DEC, HALT, POP };
  std::vector<std::int64_t> stack;
  std::int64_t run(const std::vector<std::uint8_t>& code) {
    std::size_t pc = 0;
    for (;;) {
      switch (Op(code[pc++])) {
        case PUSH: stack.push_back(std::int8_t(code[pc++])); break;
        case ADD: { auto b = stack.back(); stack.pop_back(); stack.back() += b; break; }
        case MUL: { auto b = stack.back(); stack.pop_back(); stack.back() *= b; break; }
        case DUP: stack.push_back(stack.back()); break;
        case SWAP: std::swap(stack[stack.size() - 1], stack[stack.size() - 2]); break;
        // The offset counts from the byte after the operand, and a negative one wraps in the
        // unsigned addition to jump back. The tested value stays on the stack, so the program has
        // to pop it itself.
        case JNZ: { std::int8_t off = std::int8_t(code[pc++]); if (stack.back() != 0) pc += off; break; }
        case DEC: --stack.back(); break;
        case POP: stack.pop_back(); break;
        // The result is the bottom of the stack, not the top.
        case HALT: return stack.empty() ? 0 : stack.front();
      }
    }
  }
};

int main() {
  Mat<double, 2, 3> m{{{1, 2, 3}, {4, 5, 6}}};
  Mat<double, 3, 2> n{{{7, 8}, {9, 10}, {11, 12}}};
  Mat<double, 2, 2> p = m * n;
  p += Mat<double, 2, 2>::identity();
  std::printf("%g %g %g %g\n", p[0][0], p[0][1], p[1][0], p[1][1]);
  Mat<long long, 2, 2> f{{{1, 1}, {1, 0}}}, r = Mat<long long, 2, 2>::identity();
  for (int i = 0; i < 90; ++i) r = r * f;
  std::printf("fib90 %lld\n", r[0][1]);
  BigNum fact(1);
  for (std::uint32_t i = 2; i <= 60; ++i) fact *= i;
  std::printf("60! = %s\n", fact.str().c_str());
  std::printf("sum %s\n", (fact + BigNum(999999999999ull)).str().c_str());
  std::vector<int> v;
  std::uint32_t seed = 7;
  for (int i = 0; i < 1000; ++i) { seed = seed * 1103515245u + 12345u; v.push_back(int(seed >> 16) % 1000 - 500); }
  std::vector<int> w = v;
  quick(v.begin(), v.end(), [](int a, int b) { return a < b; });
  std::sort(w.begin(), w.end());
  long long h = 0;
  for (int x : v) h = h * 131 + x;
  std::printf("sorted %d %d %d eq %d hash %lld\n", v.front(), v[500], v.back(), (int)(v == w), h);
  std::vector<std::string> names = {"delta", "Alpha", "charlie", "bravo", "Echo", "alpha"};
  quick(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string la = a, lb = b;
    std::transform(la.begin(), la.end(), la.begin(), [](char c) { return char(c | 0x20); });
    std::transform(lb.begin(), lb.end(), lb.begin(), [](char c) { return char(c | 0x20); });
    // Names equal apart from case fall back to the plain comparison, which puts "Alpha" before
    // "alpha".
    return la < lb || (la == lb && a < b);
  });
  for (auto& s : names) std::printf("%s ", s.c_str());
  std::printf("\nlcs %d %d\n", lcs("AGGTABQWERTY", "GXTXAYBWRT"), lcs(std::string(50, 'a'), std::string(30, 'a') + "b"));
  VM vm;
  // Doubles 1 ten times, giving 1024. After the jump operand pc is 12, so -9 leads to index 3; the
  // 10 there matches no case, and the loop goes on to SWAP at index 4.
  std::vector<std::uint8_t> prog = {VM::PUSH, 1, VM::PUSH, 10, VM::SWAP, VM::PUSH, 2, VM::MUL, VM::SWAP, VM::DEC, VM::JNZ, std::uint8_t(-9), VM::POP, VM::HALT};
  std::printf("vm %lld\n", (long long)vm.run(prog));
  unsigned bits = 0;
  // The values must be nonzero, since the clz and ctz builtins are undefined for 0. The first one
  // adds 1*100 + 31 + 0 = 131.
  for (unsigned x : {0x1u, 0xF0F0u, 0x80000000u, 0x7FFFFFFFu})
    bits = bits * 33 + unsigned(__builtin_popcount(x)) * 100 + unsigned(__builtin_clz(x)) + unsigned(__builtin_ctz(x));
  double acc = 0;
  for (int i = 1; i <= 200; ++i) acc += std::sqrt(double(i)) / (i % 7 + 1) - std::floor(i / 3.0);
  std::printf("bits %u acc %.10f %.6f %.6f\n", bits, acc, std::fmod(-7.5, 2.0), std::pow(2.0, 0.5));
  return 0;
}
