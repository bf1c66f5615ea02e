// Operator function templates: equality, inequality and a unary minus over
// a class template's instances, a binary operator whose second operand
// deduces a parameter of its own, member operator templates of a class
// (compound assignment, call, less-than) and of a class template (an
// assignment from another instance, chosen over the implicit copy
// assignment, and a multiplication).
#include <stdio.h>
template <class T> struct pr { T a, b; };
template <class T> bool operator==(const pr<T>& x, const pr<T>& y) { return x.a == y.a && x.b == y.b; }
template <class T> bool operator!=(const pr<T>& x, const pr<T>& y) { return !(x == y); }
template <class T> pr<T> operator-(const pr<T>& x) { pr<T> r = {-x.a, -x.b}; return r; }
template <class T, class U> pr<T> operator+(const pr<T>& x, U u) { pr<T> r = {x.a + (T)u, x.b}; return r; }
struct num {
  int v;
  template <class T> num& operator+=(T t) { v += (int)t; return *this; }
  template <class T> int operator()(T t, int k) const { return v * k + (int)t; }
  template <class T> bool operator<(const T& o) const { return v < o.v; }
};
template <class T> struct wrap {
  T v;
  template <class U> wrap& operator=(const wrap<U>& o) { v = (T)o.v; return *this; }
  template <class U> T operator*(U u) const { return v * (T)u; }
};
int main() {
  pr<int> p = {1, 2}, q = {1, 2}, r = {3, 4};
  pr<int> n = -r;
  pr<int> s = p + 2.5;
  printf("%d %d %d %d %d\n", p == q, p != r, n.a, n.b, s.a);
  num a = {1}, b = {5};
  a += 2.5; a += 'x' - 'w';
  wrap<int> w = {3}; wrap<double> d = {7.9};
  w = d;
  printf("%d %d %d %d\n", a.v, a(3, 10), a < b, w * 2.0);
  return 0;
}
