// Operators in templates: a fixed-size vector template with friend
// operators defined inside, CRTP deriving the comparison operators from
// one less-than, a variadic sum and max by recursion, operators between
// instances of different element types through a common type, and a
// template operator<< into a small output buffer.
#include <stdio.h>
// Builds operators for class templates from a few primitives and prints what they yield. Ordered
// derives the other comparisons from the operator< of the type that inherits it, as Version does.
// V supplies elementwise arithmetic, recursive variadic functions fold their arguments, and Out
// collects the vectors as text in a buffer that main prints once.
template <class D> struct Ordered {
  friend bool operator>(const D& a, const D& b) { return b < a; }
  friend bool operator<=(const D& a, const D& b) { return !(b < a); }
  friend bool operator>=(const D& a, const D& b) { return !(a < b); }
  friend bool operator==(const D& a, const D& b) { return !(a < b) && !(b < a); }
  friend bool operator!=(const D& a, const D& b) { return !(a == b); }
};
struct Version : Ordered<Version> {
  int major, minor, patch;
  Version(int a, int b, int c) : major(a), minor(b), patch(c) {}
  friend bool operator<(const Version& x, const Version& y) {
    // The first differing field decides, compared as a number: 1.2.3 is below 1.10.0 because 2 <
    // 10.
    if (x.major != y.major) return x.major < y.major;
    if (x.minor != y.minor) return x.minor < y.minor;
    return x.patch < y.patch;
  }
};
template <class T, int N> struct V {
  T e[N];
  T& operator[](int i) { return e[i]; }
  const T& operator[](int i) const { return e[i]; }
  friend V operator+(const V& a, const V& b) { V r; for (int i = 0; i < N; ++i) r.e[i] = a.e[i] + b.e[i]; return r; }
  // S is deduced separately from T, so an int factor works on long elements; each product is
  // converted back to T.
  template <class S> friend V operator*(S s, const V& a) { V r; for (int i = 0; i < N; ++i) r.e[i] = T(s * a.e[i]); return r; }
  T sum() const { T s = T(); for (int i = 0; i < N; ++i) s += e[i]; return s; }
  // operator+ needs both sides to be the same V, so mixed element types go through here: long plus
  // double gives a vector of double.
  template <class U> V<decltype(T() + U()), N> plus(const V<U, N>& o) const {
    V<decltype(T() + U()), N> r;
    for (int i = 0; i < N; ++i) r.e[i] = e[i] + o.e[i];
    return r;
  }
};
template <class T> T vsum(T v) { return v; }
template <class T, class... R> T vsum(T v, R... rest) { return v + vsum(rest...); }
template <class T> T vmax(T v) { return v; }
// The rest is reduced first, down to the one-argument overload, then v is compared with that
// result: 3, 9, -2, 7 goes 7, 7, 9, 9.
template <class T, class... R> T vmax(T v, R... rest) { T m = vmax(rest...); return v > m ? v : m; }
struct Out {
  char buf[200]; int n = 0;
  Out& operator<<(const char* s) { while (*s) buf[n++] = *s++; buf[n] = 0; return *this; }
  Out& operator<<(long v) { n += snprintf(buf + n, sizeof buf - n, "%ld", v); return *this; }
  Out& operator<<(double v) { n += snprintf(buf + n, sizeof buf - n, "%.2f", v); return *this; }
  template <class T, int N> Out& operator<<(const V<T, N>& v) {
    *this << "[";
    // Each element picks the overload for its own type, long as a whole number and double with two
    // decimals, so s prints as [11,22,33].
    for (int i = 0; i < N; ++i) { if (i) *this << ","; *this << v[i]; }
    return *this << "]";
  }
};
int main() {
  Version a(1, 2, 3), b(1, 10, 0), c(1, 2, 3);
  printf("a<b %d a>b %d a==c %d a!=b %d b>=a %d a<=c %d\n", a < b, a > b, a == c, a != b, b >= a, a <= c);
  V<long, 3> x = {{1, 2, 3}}, y = {{10, 20, 30}};
  V<double, 3> z = {{0.5, 0.25, 0.125}};
  V<long, 3> s = x + y;
  V<long, 3> t = 3 * s;
  V<double, 3> u = x.plus(z);
  Out o;
  o << "s=" << s << " t=" << t << " u=" << u << " sum=" << t.sum();
  printf("%s\n", o.buf);
  printf("vsum %d %.2f vmax %d %c\n", vsum(1, 2, 3, 4), vsum(0.5, 1.25, 2.0), vmax(3, 9, -2, 7), vmax('q', 'z', 'a'));
  return 0;
}
