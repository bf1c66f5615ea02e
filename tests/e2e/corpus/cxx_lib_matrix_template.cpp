// CXX_LIBRARY
// EXCEPTIONS
// A matrix class template over std::vector<std::vector<T> >: element access
// by operator() (checked with at() and std::out_of_range), +, -, * of
// matrices and by a scalar (friend and member operators, compound
// assignment), transpose, an identity factory, equality, determinant and
// inverse by Gauss-Jordan elimination with partial pivoting, printed with
// std::fixed and std::setprecision through an operator<<.
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

// Implements a dense matrix stored as a vector of row vectors, then runs its operations on small
// examples and prints them. The binary operators build on the compound ones: addition goes through
// +=, which checks the shapes, and subtraction adds the negated operand. Shape errors throw
// std::invalid_argument, while a singular matrix is reported by the return value of invert.
// Element access through operator() is unchecked, so callers keep indices in range or use at().
template <typename T>
class Matrix {
  std::vector<std::vector<T> > a_;
 public:
  Matrix(std::size_t r, std::size_t c, T fill = T()) : a_(r, std::vector<T>(c, fill)) {}
  // cols() reads only the first row, so all rows given here must have the same length.
  Matrix(std::initializer_list<std::initializer_list<T> > rows) {
    for (typename std::initializer_list<std::initializer_list<T> >::const_iterator it = rows.begin();
         it != rows.end(); ++it)
      a_.push_back(std::vector<T>(*it));
  }
  static Matrix identity(std::size_t n) {
    Matrix m(n, n);
    for (std::size_t i = 0; i < n; ++i) m(i, i) = T(1);
    return m;
  }
  std::size_t rows() const { return a_.size(); }
  // The test avoids reading a_[0] when there are no rows; such a matrix reports 0 columns whatever
  // was asked for.
  std::size_t cols() const { return a_.empty() ? 0 : a_[0].size(); }
  T& operator()(std::size_t i, std::size_t j) { return a_[i][j]; }
  const T& operator()(std::size_t i, std::size_t j) const { return a_[i][j]; }
  const T& at(std::size_t i, std::size_t j) const { return a_.at(i).at(j); }

  Matrix& operator+=(const Matrix& o) {
    check_same(o, "+=");
    for (std::size_t i = 0; i < rows(); ++i)
      for (std::size_t j = 0; j < cols(); ++j) a_[i][j] += o(i, j);
    return *this;
  }
  Matrix& operator*=(T k) {
    for (typename std::vector<std::vector<T> >::iterator r = a_.begin(); r != a_.end(); ++r)
      for (typename std::vector<T>::iterator x = r->begin(); x != r->end(); ++x) *x *= k;
    return *this;
  }
  Matrix operator-() const { Matrix m(*this); m *= T(-1); return m; }
  // x is taken by value, so += works on a private copy and the caller's operand is unchanged.
  friend Matrix operator+(Matrix x, const Matrix& y) { x += y; return x; }
  // A shape mismatch here is reported as "+=", since the check happens in the addition.
  friend Matrix operator-(const Matrix& x, const Matrix& y) { return x + (-y); }
  friend Matrix operator*(T k, Matrix x) { x *= k; return x; }
  friend Matrix operator*(const Matrix& x, const Matrix& y) {
    if (x.cols() != y.rows()) throw std::invalid_argument("matrix product: shapes differ");
    Matrix m(x.rows(), y.cols());
    for (std::size_t i = 0; i < x.rows(); ++i)
      for (std::size_t j = 0; j < y.cols(); ++j) {
        T s = T();
        for (std::size_t k = 0; k < x.cols(); ++k) s += x(i, k) * y(k, j);
        m(i, j) = s;
      }
    return m;
  }
  friend bool operator==(const Matrix& x, const Matrix& y) { return x.a_ == y.a_; }
  friend bool operator!=(const Matrix& x, const Matrix& y) { return !(x == y); }

  Matrix transpose() const {
    Matrix t(cols(), rows());
    for (std::size_t i = 0; i < rows(); ++i)
      for (std::size_t j = 0; j < cols(); ++j) t(j, i) = a_[i][j];
    return t;
  }

  // Gauss-Jordan on [A | I]; the determinant is the product of the pivots
  // with the sign of the row swaps.
  bool invert(Matrix& inv, T& det) const {
    std::size_t n = rows();
    if (n != cols()) throw std::invalid_argument("inverse of a non-square matrix");
    // The elimination destroys its input, so it runs on a copy while inv receives the same row
    // operations.
    Matrix w(*this);
    inv = identity(n);
    det = T(1);
    for (std::size_t c = 0; c < n; ++c) {
      std::size_t p = c;
      // Taking the largest remaining entry of the column avoids dividing by a zero or tiny pivot
      // and limits rounding error.
      for (std::size_t r = c + 1; r < n; ++r)
        if (std::fabs(w(r, c)) > std::fabs(w(p, c))) p = r;
      // The limit is absolute, so a matrix with very small entries also counts as singular. On
      // this return det is 0 and inv holds a half-finished result that must not be used.
      if (std::fabs(w(p, c)) < T(1e-12)) { det = T(0); return false; }
      if (p != c) {
        // Swapping the row vectors exchanges their buffers without copying elements; both matrices
        // must swap alike to stay in step, and each swap flips the sign of the determinant.
        w.a_[p].swap(w.a_[c]);
        inv.a_[p].swap(inv.a_[c]);
        det = -det;
      }
      // The pivot is copied first because the loop turns w(c, c) into 1 on the way, and later
      // columns would then be divided by 1. For A the pivots 4, 7.5 and about 8.767 multiply to
      // 263.
      T piv = w(c, c);
      det *= piv;
      for (std::size_t j = 0; j < n; ++j) { w(c, j) /= piv; inv(c, j) /= piv; }
      for (std::size_t r = 0; r < n; ++r) {
        if (r == c) continue;
        // Saved for the same reason: w(r, c) becomes 0 at j == c while the rest of the row still
        // needs the factor.
        T f = w(r, c);
        for (std::size_t j = 0; j < n; ++j) {
          w(r, j) -= f * w(c, j);
          inv(r, j) -= f * inv(c, j);
        }
      }
    }
    return true;
  }

 private:
  void check_same(const Matrix& o, const char* op) const {
    if (rows() != o.rows() || cols() != o.cols()) {
      std::ostringstream msg;
      msg << "matrix " << op << ": " << rows() << "x" << cols() << " and " << o.rows() << "x"
          << o.cols();
      throw std::invalid_argument(msg.str());
    }
  }
};

template <typename T>
std::ostream& operator<<(std::ostream& os, const Matrix<T>& m) {
  for (std::size_t i = 0; i < m.rows(); ++i) {
    os << "  [";
    // setw lasts for one insertion, so it is repeated; precision and notation are those the caller
    // set on the stream.
    for (std::size_t j = 0; j < m.cols(); ++j) os << std::setw(9) << m(i, j);
    os << " ]\n";
  }
  return os;
}

int main() {
  std::cout << std::fixed << std::setprecision(3);
  Matrix<double> a = {{4, -2, 1}, {3, 6, -4}, {2, 1, 8}};
  Matrix<double> b = {{1, 0.5, 0}, {0, 1, 0.25}, {2, 0, 1}};
  std::cout << "A =\n" << a << "B =\n" << b;
  std::cout << "A + B =\n" << a + b;
  std::cout << "A - B =\n" << a - b;
  std::cout << "2.5 * A =\n" << 2.5 * a;
  std::cout << "A * B =\n" << a * b;
  // Exact comparison of doubles works here because both sides add the same products in the same
  // order.
  std::cout << "(A * B)^T == B^T * A^T: " << ((a * b).transpose() == b.transpose() * a.transpose())
            << '\n';

  // Starts empty, as invert assigns it a matrix of the right size.
  Matrix<double> inv(0, 0);
  double det = 0;
  if (a.invert(inv, det)) {
    std::cout << "det A = " << det << "\ninv A =\n" << inv;
    Matrix<double> id = a * inv;
    double err = 0;
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j)
        err = std::max(err, std::fabs(id(i, j) - (i == j ? 1.0 : 0.0)));
    std::cout << std::scientific << std::setprecision(1) << "A * inv A off identity by < 1e-12: "
              << (err < 1e-12) << std::fixed << std::setprecision(3) << '\n';
  }
  // The second row is twice the first, so elimination leaves no pivot for the third column.
  Matrix<double> sing = {{1, 2, 3}, {2, 4, 6}, {1, 1, 1}};
  std::cout << "singular inverts: " << sing.invert(inv, det) << ", det " << det << '\n';

  Matrix<double> r = {{1, 2, 3}, {4, 5, 6}};
  std::cout << "R R^T =\n" << r * r.transpose() << "R^T R =\n" << r.transpose() * r;
  std::cout << std::setprecision(0) << "integer-valued: " << r(1, 2) << '\n' << std::setprecision(3);

  // Members of a template are instantiated only when used, so int works although invert is written
  // for floating point. The product has 49 on the diagonal and -14 in the corner, from 7 * -1 + -1
  // * 7.
  Matrix<int> mi = Matrix<int>::identity(3);
  mi *= 7;
  mi(0, 2) = -1;
  std::cout << "int matrix:\n" << mi * mi;
  std::cout << "equal to itself: " << (mi == mi) << ", to identity: " << (mi != Matrix<int>::identity(3))
            << '\n';

  try {
    // The sum throws before any of it is printed; the message reads "matrix +=: 3x3 and 2x3".
    std::cout << a + r;
  } catch (const std::invalid_argument& e) {
    std::cout << "invalid_argument: " << e.what() << '\n';
  }
  try {
    std::cout << r * r;
  } catch (const std::invalid_argument& e) {
    std::cout << "invalid_argument: " << e.what() << '\n';
  }
  try {
    std::cout << r.at(1, 2) << '\n';
    // r has two rows, so the row lookup throws, after the 6.000 of the line before has been
    // printed.
    std::cout << r.at(2, 0) << '\n';
  } catch (const std::out_of_range&) {
    std::cout << "out_of_range from at()\n";
  }

  // Powers of a rotation-like matrix by repeated squaring.
  Matrix<double> f = {{1, 1}, {1, 0}}, p = Matrix<double>::identity(2);
  // f holds successive squares and p collects those whose bit is set in e: 30 is 2 + 4 + 8 + 16,
  // so five rounds replace 30 products. The result holds the Fibonacci numbers 1346269, 832040 and
  // 514229, which a double represents exactly.
  for (unsigned e = 30; e; e >>= 1) {
    if (e & 1) p = p * f;
    f = f * f;
  }
  std::cout << std::setprecision(1) << "fib^30:\n" << p;
  return 0;
}
