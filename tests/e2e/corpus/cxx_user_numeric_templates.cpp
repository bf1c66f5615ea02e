// CXX_LIBRARY
// Numeric classes a user writes: a fraction with operator overloading and
// constexpr, a fixed-size matrix template over it, a polynomial with
// evaluation by std::function callbacks, a generic accumulate with
// variadic templates, and results kept in a map.
#include <stdio.h>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Exact fractions are the number type that the matrix and polynomial code is built on. Each
// fraction is reduced when constructed, using gcd, and the operators rely on that form. Matrices
// carry their dimensions in the type, so a mismatched product does not compile. Polynomials are
// callable objects, which lets main store them beside lambdas in a map of std::function, evaluate
// them at several points and print the collected results.
constexpr long gcd(long a, long b) { return b == 0 ? (a < 0 ? -a : a) : gcd(b, a % b); }

class Fraction {
 public:
  // Divides both parts by the gcd, which is not negative, and moves the sign to the numerator: (3,
  // -6) becomes -1/2. Zero becomes 0/1, because gcd(0, d) is the absolute value of d.
  constexpr Fraction(long n = 0, long d = 1) : n_(d < 0 ? -n / gcd(n, d) : n / gcd(n, d)), d_(d < 0 ? -d / gcd(n, d) : d / gcd(n, d)) {}
  constexpr long num() const { return n_; }
  constexpr long den() const { return d_; }
  // The cross products are formed in long before the constructor reduces them, so they must fit
  // too, not just the result. 1/3 + 1/6 goes through 9/18 to 1/2.
  friend constexpr Fraction operator+(Fraction a, Fraction b) { return Fraction(a.n_ * b.d_ + b.n_ * a.d_, a.d_ * b.d_); }
  friend constexpr Fraction operator-(Fraction a, Fraction b) { return Fraction(a.n_ * b.d_ - b.n_ * a.d_, a.d_ * b.d_); }
  friend constexpr Fraction operator*(Fraction a, Fraction b) { return Fraction(a.n_ * b.n_, a.d_ * b.d_); }
  // A negative b puts the minus sign in the denominator, and the constructor moves it: 3/4 over
  // -5/6 is 18/-20, stored as -9/10.
  friend constexpr Fraction operator/(Fraction a, Fraction b) { return Fraction(a.n_ * b.d_, a.d_ * b.n_); }
  constexpr Fraction operator-() const { return Fraction(-n_, d_); }
  Fraction& operator+=(Fraction o) { return *this = *this + o; }
  Fraction& operator*=(Fraction o) { return *this = *this * o; }
  // Comparing the fields is enough only because equal values have the same reduced form.
  friend constexpr bool operator==(Fraction a, Fraction b) { return a.n_ == b.n_ && a.d_ == b.d_; }
  // Cross multiplication keeps the order only while both denominators are positive, which the
  // constructor arranges by moving the sign.
  friend constexpr bool operator<(Fraction a, Fraction b) { return a.n_ * b.d_ < b.n_ * a.d_; }
  explicit operator double() const { return double(n_) / double(d_); }
  std::string str() const { return d_ == 1 ? std::to_string(n_) : std::to_string(n_) + "/" + std::to_string(d_); }

 private:
  long n_, d_;
};

static_assert(Fraction(2, 4) == Fraction(1, 2), "reduced");
static_assert((Fraction(1, 3) + Fraction(1, 6)).den() == 2, "sum");
constexpr Fraction kHalf = Fraction(3, 6);
static_assert(kHalf.num() == 1, "constexpr object");

template <class T, int R, int C>
struct Matrix {
  T at[R][C];
  static Matrix identity() {
    // Checked only when identity() is instantiated, so matrices that are not square can still use
    // the rest of the class.
    static_assert(R == C, "square only");
    Matrix m;
    for (int i = 0; i < R; ++i)
      for (int j = 0; j < C; ++j) m.at[i][j] = T(i == j ? 1 : 0);
    return m;
  }
  // K is deduced from the right operand, whose row count must equal C. A 2x3 matrix times its 3x2
  // transpose gives 2x2.
  template <int K>
  Matrix<T, R, K> operator*(const Matrix<T, C, K>& o) const {
    Matrix<T, R, K> r;
    for (int i = 0; i < R; ++i)
      for (int j = 0; j < K; ++j) {
        T s = T(0);
        for (int k = 0; k < C; ++k) s += at[i][k] * o.at[k][j];
        r.at[i][j] = s;
      }
    return r;
  }
  Matrix<T, C, R> transposed() const {
    Matrix<T, C, R> r;
    for (int i = 0; i < R; ++i)
      for (int j = 0; j < C; ++j) r.at[j][i] = at[i][j];
    return r;
  }
};

// A lambda cannot be deduced as a std::function, so callers spell out the template arguments and
// the conversion happens at the call.
template <class T, int R, int C>
void print(const char* name, const Matrix<T, R, C>& m, std::function<std::string(const T&)> show) {
  printf("%s (%dx%d):\n", name, R, C);
  for (int i = 0; i < R; ++i) {
    for (int j = 0; j < C; ++j) printf(" %8s", show(m.at[i][j]).c_str());
    printf("\n");
  }
}

template <class T>
T sum_all() { return T(0); }
// Converts each argument to T before adding, and T must be named by the caller. With T = int, the
// arguments 1, 2u, 'a' and 4L give 1 + 2 + 97 + 4 = 104.
template <class T, class First, class... Rest>
T sum_all(First f, Rest... rest) { return T(f) + sum_all<T>(rest...); }

class Polynomial {
 public:
  Polynomial(std::initializer_list<Fraction> c) : coeffs_(c) {}
  Fraction operator()(Fraction x) const {
    Fraction r;
    // Horner's rule, from the highest power down. For 2x^3 - 3x + 1 at x = 2, r goes 2, 4, 5, 11.
    // With no coefficients the result is 0.
    for (auto it = coeffs_.rbegin(); it != coeffs_.rend(); ++it) r = r * x + *it;
    return r;
  }
  Polynomial derivative() const {
    Polynomial d{};
    // Starts at 1 because the constant term vanishes. Coefficient i lands at index i - 1, so 2x^3
    // - 3x + 1 gives -3, 0, 6.
    for (size_t i = 1; i < coeffs_.size(); ++i) d.coeffs_.push_back(coeffs_[i] * Fraction(long(i)));
    return d;
  }
  Polynomial operator*(const Polynomial& o) const {
    Polynomial p{};
    // Degrees add, so four and two coefficients give five. The cells start at zero because the
    // loops below accumulate into them.
    p.coeffs_.assign(coeffs_.size() + o.coeffs_.size() - 1, Fraction());
    for (size_t i = 0; i < coeffs_.size(); ++i)
      for (size_t j = 0; j < o.coeffs_.size(); ++j) p.coeffs_[i + j] += coeffs_[i] * o.coeffs_[j];
    return p;
  }
  std::string str() const {
    std::string s;
    // Testing before the decrement lets an unsigned index reach 0 and stop without wrapping round.
    for (size_t i = coeffs_.size(); i-- > 0;) {
      if (coeffs_[i] == Fraction(0)) continue;
      if (!s.empty()) s += " + ";
      s += "(" + coeffs_[i].str() + ")";
      if (i) s += "x^" + std::to_string(i);
    }
    // Zero terms are skipped above, so a polynomial of nothing but zeros would otherwise print as
    // an empty string.
    return s.empty() ? "0" : s;
  }

 private:
  // The index is the power of x, so the constant term comes first.
  std::vector<Fraction> coeffs_;
};

int main() {
  Fraction a(3, 4), b(-5, 6);
  printf("a+b=%s a-b=%s a*b=%s a/b=%s -a=%s\n", (a + b).str().c_str(), (a - b).str().c_str(), (a * b).str().c_str(),
         (a / b).str().c_str(), (-a).str().c_str());
  printf("a<b %d b<a %d double %.6f\n", a < b, b < a, double(a / b));

  Matrix<Fraction, 2, 3> m;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) m.at[i][j] = Fraction(i * 3 + j + 1, j + 2);
  auto show = [](const Fraction& f) { return f.str(); };
  print<Fraction, 2, 3>("m", m, show);
  auto mt = m * m.transposed();
  print<Fraction, 2, 2>("m*mT", mt, show);
  auto id = Matrix<Fraction, 2, 2>::identity();
  printf("identity keeps: %d\n", (id * mt).at[1][0] == mt.at[1][0]);
  Matrix<int, 3, 3> im = Matrix<int, 3, 3>::identity();
  // Squaring keeps the diagonal at 1 and doubles this entry to 14, since it is reached once
  // through each diagonal 1.
  im.at[0][2] = 7;
  auto sq = im * im;
  print<int, 3, 3>("int", sq, [](const int& v) { return std::to_string(v); });

  printf("sum %s %d %.2f\n", sum_all<Fraction>(1, Fraction(1, 2), 3L).str().c_str(), sum_all<int>(1, 2u, 'a', 4L),
         sum_all<double>(0.5f, 1, 2.25));

  Polynomial p{Fraction(1), Fraction(-3), Fraction(0), Fraction(2)};  // 2x^3 - 3x + 1
  Polynomial q{Fraction(1, 2), Fraction(1)};
  printf("p = %s\np' = %s\np*q = %s\n", p.str().c_str(), p.derivative().str().c_str(), (p * q).str().c_str());
  std::map<std::string, std::function<Fraction(Fraction)>> funcs;
  funcs["p"] = p;
  funcs["dp"] = p.derivative();
  funcs["half"] = [](Fraction x) { return x * kHalf; };
  funcs["pq"] = [p, q](Fraction x) { return p(x) * q(x); };
  std::vector<std::pair<std::string, Fraction>> results;
  // The map iterates in key order (dp, half, p, pq), with five points from -2/3 to 2/3 for each,
  // so 20 results.
  for (const auto& f : funcs)
    for (long x = -2; x <= 2; ++x) results.push_back(std::make_pair(f.first, f.second(Fraction(x, 3))));
  for (const auto& r : results) printf("%s=%s ", r.first.c_str(), r.second.str().c_str());
  printf("\n");
  // Newton's method on p from 2, in fractions (exact, the numbers grow).
  Fraction x(2);
  for (int i = 0; i < 3; ++i) {
    x = x - p(x) / p.derivative()(x);
    printf("newton %d: %s ~ %.9f\n", i, x.str().c_str(), double(x));
  }
  return 0;
}
