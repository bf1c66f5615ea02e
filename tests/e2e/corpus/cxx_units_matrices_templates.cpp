/*
 * Dimension exponents live in template arguments, so adding or comparing units that do not match
 * fails to compile, while the values are worked out on a single double. Version writes only a
 * less-than and gets its other ordering operators from a base class that calls back into it.
 * Matrix shapes are template arguments too, so a product exists only when the inner sizes agree.
 * main feeds fixed values through these types and prints the results.
 */
#include <stdio.h>
// Units and matrices: class templates with non-type parameters, member
// operator templates, static constexpr members, user literals, friend
// operators defined in class templates, CRTP comparisons, compound
// assignment through references, and octal and hexadecimal literals.
template <int M, int S> struct Unit {
  double v;
  constexpr explicit Unit(double x) : v(x) {}
  static constexpr int meters = M, seconds = S;
  Unit& operator+=(Unit o) { v += o.v; return *this; }
  friend constexpr Unit operator+(Unit a, Unit b) { return Unit(a.v + b.v); }
  friend constexpr bool operator<(Unit a, Unit b) { return a.v < b.v; }
};
typedef Unit<1, 0> Length;
typedef Unit<0, 1> Time;
typedef Unit<1, -1> Speed;
typedef Unit<2, 0> Area;
// The exponents of the result are the left ones minus the right ones: <1, 0> over <0, 1> gives <1,
// -1>.
constexpr Speed operator/(Length l, Time t) { return Speed(l.v / t.v); }
constexpr Area operator*(Length a, Length b) { return Area(a.v * b.v); }
constexpr Length operator"" _m(long double x) { return Length(static_cast<double>(x)); }
constexpr Time operator"" _s(long double x) { return Time(static_cast<double>(x)); }

// Derived is still incomplete when this base is instantiated, which works because the friends only
// name it by reference; their bodies need its operator< once they are used.
template <class Derived> struct Ordered {
  friend bool operator>(const Derived& a, const Derived& b) { return b < a; }
  friend bool operator<=(const Derived& a, const Derived& b) { return !(b < a); }
  friend bool operator>=(const Derived& a, const Derived& b) { return !(a < b); }
};
struct Version : Ordered<Version> {
  int major, minor;
  Version(int a, int b) : major(a), minor(b) {}
  bool operator<(const Version& o) const { return major != o.major ? major < o.major : minor < o.minor; }
};

template <class T, int R, int C> struct Mat {
  T e[R][C];
  T& operator()(int r, int c) { return e[r][c]; }
  const T& operator()(int r, int c) const { return e[r][c]; }
  template <int K> Mat<T, R, K> operator*(const Mat<T, C, K>& o) const {
    // The braces zero every element, which the += in the inner loop relies on.
    Mat<T, R, K> out{};
    for (int i = 0; i < R; ++i)
      for (int j = 0; j < K; ++j)
        for (int k = 0; k < C; ++k) out(i, j) += e[i][k] * o(k, j);
    return out;
  }
  Mat<T, C, R> transposed() const {
    Mat<T, C, R> t{};
    for (int i = 0; i < R; ++i) for (int j = 0; j < C; ++j) t(j, i) = e[i][j];
    return t;
  }
};

int main() {
  constexpr Speed s = 100.0_m / 9.58_s;
  Length d = 3.0_m;
  d += 1.5_m;
  auto area = d * d;
  static_assert(decltype(area)::meters == 2 && Speed::seconds == -1, "dims");
  printf("speed %.4f dist %.2f area %.3f less %d\n", s.v, d.v, area.v, 1.0_m < d);
  Version a(1, 4), b(1, 10), c(2, 0);
  printf("%d %d %d %d %d\n", a < b, b > c, c >= a, a <= a, b > a);
  Mat<int, 2, 3> m{{{1, 2, 3}, {4, 5, 6}}};
  Mat<int, 3, 2> t = m.transposed();
  Mat<int, 2, 2> p = m * t;
  printf("%d %d %d %d\n", p(0, 0), p(0, 1), p(1, 0), p(1, 1));
  // Binds to the element inside m, so the 6 becomes 60 and then 59 in the matrix itself.
  int& corner = m(1, 2);
  corner *= 10;
  corner -= 1;
  printf("%d %d %d %d %d\n", m(1, 2), 0x1F, 017, 5, static_cast<int>(1000000 / 1000));
  return 0;
}
