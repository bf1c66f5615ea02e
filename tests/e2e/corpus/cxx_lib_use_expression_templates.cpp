// Library use: expression templates over a vector of double: CRTP expressions
// evaluated element by element into a vector.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <cmath>
#include <type_traits>
#include <algorithm>
#include <numeric>
// Builds arithmetic on vectors as a tree of light objects and computes it only when a Vec is
// constructed from it. The operators accept any Expr, recover the concrete operand with self() and
// return a Bin that stores references to both sides. Indexing a Bin indexes its operands and
// combines them, so one loop evaluates the whole formula without temporary vectors. The derived
// type is a template argument, so no virtual calls are involved.
template<class E> struct Expr { const E& self() const { return static_cast<const E&>(*this); } };
struct Vec : Expr<Vec> {
  std::vector<double> d;
  explicit Vec(size_t n, double v = 0) : d(n, v) {}
  // The only place a formula is evaluated. It is implicit so that a Vec can be initialized from an
  // expression with =.
  template<class E> Vec(const Expr<E>& e) : d(e.self().size()) { for (size_t i = 0; i < d.size(); ++i) d[i] = e.self()[i]; }
  double operator[](size_t i) const { return d[i]; } double& operator[](size_t i) { return d[i]; } size_t size() const { return d.size(); }
};
template<class L, class R, class Op> struct Bin : Expr<Bin<L, R, Op>> {
  // Operands are held by reference, so a nested temporary lives only to the end of the full
  // expression; convert to Vec before then.
  const L& l; const R& r; Bin(const L& a, const R& b) : l(a), r(b) {}
  // The size comes from the left operand, so both sides must have equal length; nothing checks
  // this.
  double operator[](size_t i) const { return Op::apply(l[i], r[i]); } size_t size() const { return l.size(); }
};
// Carries a length because it may be the left operand, which is asked for its size.
struct Scalar : Expr<Scalar> { double v; size_t n; Scalar(double x, size_t m) : v(x), n(m) {} double operator[](size_t) const { return v; } size_t size() const { return n; } };
struct Add { static double apply(double a, double b) { return a + b; } };
struct Mul { static double apply(double a, double b) { return a * b; } };
template<class L, class R> Bin<L, R, Add> operator+(const Expr<L>& a, const Expr<R>& b) { return Bin<L, R, Add>(a.self(), b.self()); }
template<class L, class R> Bin<L, R, Mul> operator*(const Expr<L>& a, const Expr<R>& b) { return Bin<L, R, Mul>(a.self(), b.self()); }
int main() {
  Vec a(5), b(5); for (int i = 0; i < 5; ++i) { a[i] = i; b[i] = 10 - i; }
  Scalar two(2, 5);
  // Element i is i + (10 - i) * 2 + i * i, which gives 20, 20, 22, 26, 32.
  Vec c = a + b * two + a * a;
  for (size_t i = 0; i < c.size(); ++i) printf("%g ", c[i]); printf("\n");
  // a + b is 10 everywhere, so the elements run from 20 to 60 and sum to 200.
  Vec d = (a + b) * (a + two);
  printf("%g %g\n", std::accumulate(d.d.begin(), d.d.end(), 0.0), *std::max_element(d.d.begin(), d.d.end()));
  printf("%d\n", std::is_base_of<Expr<Bin<Vec, Vec, Add>>, Bin<Vec, Vec, Add>>::value);
  std::vector<double> roots(c.d); std::transform(roots.begin(), roots.end(), roots.begin(), [](double x) { return std::sqrt(x); });
  printf("%.4f %.4f\n", roots[0], roots[4]);
  return 0;
}
