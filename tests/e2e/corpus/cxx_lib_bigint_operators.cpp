// An arbitrary-precision integer over a vector of base-10^4 digits: friend
// arithmetic and comparison operators, unary minus, compound assignment, 30!,
// Fibonacci by moves, sorting mixed signs.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <string>
#include <vector>
#include <algorithm>
#include <utility>

// Signed integers of unbounded size, stored as a magnitude in base 10000 digits plus a sign flag.
// The public operators decide the sign and leave the digit work to helpers that ignore it, then
// trim the result. Trimming gives each value a single form, with no leading zero digits and no
// negative zero, and equality and the size-first comparison depend on that. main exercises this
// with a factorial, mixed-sign arithmetic, Fibonacci numbers and a sort.
class BigInt {
  std::vector<unsigned> d_;  // base 10^4, least significant first
  bool neg_ = false;
  static const unsigned B = 10000;
  // Stops at one digit, because str() reads d_.back() and zero must stay as a single 0.
  void trim() {
    while (d_.size() > 1 && d_.back() == 0) d_.pop_back();
    if (d_.size() == 1 && d_[0] == 0) neg_ = false;
  }
  static int cmp_abs(const BigInt& a, const BigInt& b) {
    if (a.d_.size() != b.d_.size()) return a.d_.size() < b.d_.size() ? -1 : 1;
    for (size_t i = a.d_.size(); i-- > 0;)
      if (a.d_[i] != b.d_[i]) return a.d_[i] < b.d_[i] ? -1 : 1;
    return 0;
  }
  static BigInt add_abs(const BigInt& a, const BigInt& b) {
    BigInt r;
    // The extra digit takes the final carry: two digits of 9999 plus a carry of 1 make 19999, so a
    // carry is at most 1.
    r.d_.assign(std::max(a.d_.size(), b.d_.size()) + 1, 0);
    unsigned carry = 0;
    for (size_t i = 0; i < r.d_.size(); ++i) {
      unsigned s = carry + (i < a.d_.size() ? a.d_[i] : 0) + (i < b.d_.size() ? b.d_[i] : 0);
      r.d_[i] = s % B;
      carry = s / B;
    }
    r.trim();
    return r;
  }
  // A larger b would leave a borrow with no digit to take it from, so callers compare first. For
  // 10000 - 1 the low digit becomes -1 + 10000 = 9999, the borrow clears the top digit and trim
  // drops it.
  static BigInt sub_abs(const BigInt& a, const BigInt& b) {  // |a| >= |b|
    BigInt r = a;
    r.neg_ = false;
    int borrow = 0;
    for (size_t i = 0; i < r.d_.size(); ++i) {
      int s = (int)r.d_[i] - borrow - (i < b.d_.size() ? (int)b.d_[i] : 0);
      borrow = s < 0;
      r.d_[i] = (unsigned)(s + (borrow ? (int)B : 0));
    }
    r.trim();
    return r;
  }
public:
  BigInt(long long v = 0) {
    neg_ = v < 0;
    // Negating in unsigned arithmetic avoids the overflow that -v would have for the smallest long
    // long.
    unsigned long long u = neg_ ? 0ULL - (unsigned long long)v : (unsigned long long)v;
    // The body runs once even for 0, which leaves the one digit the other methods need.
    do { d_.push_back((unsigned)(u % B)); u /= B; } while (u);
  }
  // Cuts groups of four characters from the right, so "123456" is stored as 3456, 12. Expects at
  // least one decimal digit after an optional minus; characters are not checked.
  explicit BigInt(const std::string& s) {
    size_t start = s[0] == '-' ? 1 : 0;
    for (size_t end = s.size(); end > start;) {
      size_t begin = end >= start + 4 ? end - 4 : start;
      unsigned part = 0;
      for (size_t i = begin; i < end; ++i) part = part * 10 + (unsigned)(s[i] - '0');
      d_.push_back(part);
      end = begin;
    }
    neg_ = start == 1;
    trim();
  }
  std::string str() const {
    std::string s = neg_ ? "-" : "";
    char buf[8];
    snprintf(buf, sizeof buf, "%u", d_.back());
    s += buf;
    for (size_t i = d_.size() - 1; i-- > 0;) {
      // Lower digits are padded to four places: 5 below a top digit of 12 must print as 120005,
      // not 125.
      snprintf(buf, sizeof buf, "%04u", d_[i]);
      s += buf;
    }
    return s;
  }
  friend BigInt operator+(const BigInt& a, const BigInt& b) {
    if (a.neg_ == b.neg_) { BigInt r = add_abs(a, b); r.neg_ = a.neg_; r.trim(); return r; }
    // With opposite signs the larger magnitude gives the sign; equal ones give zero, whose sign
    // trim clears.
    if (cmp_abs(a, b) >= 0) { BigInt r = sub_abs(a, b); r.neg_ = a.neg_; r.trim(); return r; }
    BigInt r = sub_abs(b, a);
    r.neg_ = b.neg_;
    r.trim();
    return r;
  }
  BigInt operator-() const { BigInt r = *this; r.neg_ = !neg_; r.trim(); return r; }
  friend BigInt operator-(const BigInt& a, const BigInt& b) { return a + (-b); }
  friend BigInt operator*(const BigInt& a, const BigInt& b) {
    BigInt r;
    std::vector<unsigned long long> t(a.d_.size() + b.d_.size(), 0);
    // Columns gather 64-bit sums of products below 10^8 each, and carries are resolved in a
    // separate pass afterwards.
    for (size_t i = 0; i < a.d_.size(); ++i)
      for (size_t j = 0; j < b.d_.size(); ++j) t[i + j] += (unsigned long long)a.d_[i] * b.d_[j];
    r.d_.assign(t.size() + 1, 0);
    unsigned long long carry = 0;
    for (size_t i = 0; i < t.size(); ++i) {
      unsigned long long s = t[i] + carry;
      r.d_[i] = (unsigned)(s % B);
      carry = s / B;
    }
    r.d_[t.size()] = (unsigned)carry;
    r.neg_ = a.neg_ != b.neg_;
    r.trim();
    return r;
  }
  BigInt& operator+=(const BigInt& o) { return *this = *this + o; }
  BigInt& operator*=(const BigInt& o) { return *this = *this * o; }
  friend bool operator<(const BigInt& a, const BigInt& b) {
    if (a.neg_ != b.neg_) return a.neg_;
    int c = cmp_abs(a, b);
    // Between two negatives the larger magnitude is the smaller value; equal values give false, as
    // std::sort requires.
    return a.neg_ ? c > 0 : c < 0;
  }
  friend bool operator==(const BigInt& a, const BigInt& b) { return a.neg_ == b.neg_ && a.d_ == b.d_; }
};

int main() {
  BigInt f = 1;
  for (int i = 2; i <= 30; ++i) f *= i;
  printf("30! = %s\n", f.str().c_str());
  BigInt a(std::string("123456789012345678901234567890")), b(std::string("-987654321098765432109876543210"));
  printf("%s\n%s\n%s\n", (a + b).str().c_str(), (a - b).str().c_str(), (a * b).str().c_str());
  BigInt fib0 = 0, fib1 = 1;
  // fib1 is refilled from t right after being moved from, before its digits are read again.
  for (int i = 0; i < 150; ++i) { BigInt t = fib0 + fib1; fib0 = std::move(fib1); fib1 = std::move(t); }
  printf("fib150 %s\n", fib0.str().c_str());
  std::vector<BigInt> v = {BigInt(5), BigInt(-3), a, b, BigInt(0), BigInt(-100000), BigInt(99999)};
  std::sort(v.begin(), v.end());
  for (const auto& x : v) printf("%s ", x.str().c_str());
  printf("\n%d %d %s\n", (int)(BigInt(10000) == BigInt(std::string("10000"))), (int)(BigInt(-0) == BigInt(0)),
         (BigInt(-9999) + BigInt(9999)).str().c_str());
  return 0;
}
