// A fraction class with its operators, a user forward iterator summed by
// std::accumulate, std::copy into a back_inserter (the library's __niter_wrap
// overloads: the by-value template was chosen over the more specialized one),
// a set with a comparator, find_if, count_if, minmax_element.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <set>
#include <vector>
#include <algorithm>
#include <numeric>
#include <iterator>
#include <cstdlib>

class Fraction {
  long n_, d_;
  static long gcd(long a, long b) { while (b) { long t = a % b; a = b; b = t; } return a < 0 ? -a : a; }
  // Keeps every value in lowest terms with the sign on the numerator; equality and ordering depend
  // on both. 3/-4 becomes -3/4, and 0/5 becomes 0/1 because gcd(0, 5) is 5.
  void norm() {
    if (d_ < 0) { n_ = -n_; d_ = -d_; }
    long g = gcd(n_, d_);
    if (g > 1) { n_ /= g; d_ /= g; }
  }
public:
  // Not explicit, so a plain integer converts: c = 5 in main becomes 5/1.
  Fraction(long n = 0, long d = 1) : n_(n), d_(d) { norm(); }
  long num() const { return n_; }
  long den() const { return d_; }
  // The numerator must be computed first, while d_ still holds the old denominator. For 1/2 + -3/4
  // it is 1*4 + -3*2 = -2 over 8, reduced to -1/4.
  Fraction& operator+=(const Fraction& o) { n_ = n_ * o.d_ + o.n_ * d_; d_ *= o.d_; norm(); return *this; }
  Fraction& operator-=(const Fraction& o) { return *this += -o; }
  Fraction& operator*=(const Fraction& o) { n_ *= o.n_; d_ *= o.d_; norm(); return *this; }
  // A negative divisor leaves d_ negative until norm moves the sign: 1/2 over -3/4 gives 4/-6,
  // then -2/3.
  Fraction& operator/=(const Fraction& o) { n_ *= o.d_; d_ *= o.n_; norm(); return *this; }
  Fraction operator-() const { return Fraction(-n_, d_); }
  // Needs no norm, since adding the denominator to the numerator leaves their common divisor
  // unchanged: 1/2 becomes 3/2.
  Fraction& operator++() { n_ += d_; return *this; }
  Fraction operator++(int) { Fraction t(*this); ++*this; return t; }
  explicit operator double() const { return double(n_) / d_; }
  explicit operator bool() const { return n_ != 0; }
  friend Fraction operator+(Fraction a, const Fraction& b) { return a += b; }
  friend Fraction operator-(Fraction a, const Fraction& b) { return a -= b; }
  friend Fraction operator*(Fraction a, const Fraction& b) { return a *= b; }
  friend Fraction operator/(Fraction a, const Fraction& b) { return a /= b; }
  // Comparing the fields is enough only because both sides are reduced: Fraction(2, 4) is already
  // stored as 1/2.
  friend bool operator==(const Fraction& a, const Fraction& b) { return a.n_ == b.n_ && a.d_ == b.d_; }
  friend bool operator!=(const Fraction& a, const Fraction& b) { return !(a == b); }
  // Cross-multiplying keeps the direction of the comparison only while both denominators are
  // positive.
  friend bool operator<(const Fraction& a, const Fraction& b) { return a.n_ * b.d_ < b.n_ * a.d_; }
  friend bool operator>(const Fraction& a, const Fraction& b) { return b < a; }
};

struct ByDenominator {
  bool operator()(const Fraction& a, const Fraction& b) const {
    // The numerator breaks ties; without it a set would treat 1/3 and 2/3 as duplicates.
    return a.den() != b.den() ? a.den() < b.den() : a.num() < b.num();
  }
};

// A range of fractions 1/k as an input iterator.
class HarmonicIter : public std::iterator<std::forward_iterator_tag, Fraction> {
  long k_;
public:
  explicit HarmonicIter(long k) : k_(k) {}
  // Returns by value because no element is stored; each 1/k is built from the counter when read.
  Fraction operator*() const { return Fraction(1, k_); }
  HarmonicIter& operator++() { ++k_; return *this; }
  HarmonicIter operator++(int) { HarmonicIter t = *this; ++k_; return t; }
  bool operator==(const HarmonicIter& o) const { return k_ == o.k_; }
  bool operator!=(const HarmonicIter& o) const { return k_ != o.k_; }
};

static void show(const char* tag, const Fraction& f) { printf("%s %ld/%ld\n", tag, f.num(), f.den()); }

int main() {
  Fraction a(1, 2), b(3, -4), c = 5;
  show("a+b", a + b);
  show("a-b", a - b);
  show("a*b", a * b);
  show("a/b", a / b);
  show("c/a", c / a);
  Fraction d = a;
  show("d++", d++);
  show("++d", ++d);
  printf("%d %d %d %d %.4f %d\n", a < b, a > b, a == Fraction(2, 4), a != c, (double)b, (bool)Fraction(0, 5));
  // The end iterator is exclusive, so this adds 1/1 through 1/10 and gives 7381/2520.
  Fraction h = std::accumulate(HarmonicIter(1), HarmonicIter(11), Fraction(0));
  show("H10", h);
  std::vector<Fraction> v;
  std::copy(HarmonicIter(2), HarmonicIter(8), std::back_inserter(v));
  v.push_back(Fraction(2, 3));
  v.push_back(Fraction(5, 6));
  std::sort(v.begin(), v.end());
  for (const Fraction& f : v) printf("%ld/%ld ", f.num(), f.den());
  printf("\n");
  std::set<Fraction, ByDenominator> s(v.begin(), v.end());
  // Reduces to 2/3, which the set already holds, so the size stays 8.
  s.insert(Fraction(4, 6));
  for (const Fraction& f : s) printf("%ld/%ld ", f.num(), f.den());
  printf("size %u\n", (unsigned)s.size());
  // v is sorted ascending, so the first match is also the smallest value above 0.3, here 1/3.
  auto it = std::find_if(v.begin(), v.end(), [](const Fraction& f) { return (double)f > 0.3; });
  show("first>0.3", *it);
  printf("count %d\n", (int)std::count_if(v.begin(), v.end(), [&a](const Fraction& f) { return f < a; }));
  auto mm = std::minmax_element(v.begin(), v.end());
  show("min", *mm.first);
  show("max", *mm.second);
  return 0;
}
