// A friend function template defined in a class reads the class's names in
// its body as a member would: the injected class name of a class template's
// instance, the instance's template arguments, static members and member
// types (each was "argument list for class template is missing" or an
// undefined identifier when an instance of the friend was made). In a
// class template, a class in a namespace, and a plain class. The values
// are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

template <class T, int N> struct Vec {
  T e[N];
  static const int size = N;
  typedef T value_type;
  template <class S> friend Vec operator*(S s, const Vec& a) {
    Vec r;
    for (int i = 0; i < size; ++i) r.e[i] = value_type(s * a.e[i]);
    return r;
  }
  template <class S> friend S dot(const Vec& a, const Vec<S, N>& b) {
    S t = 0;
    for (int i = 0; i < N; ++i) t += a.e[i] * b.e[i];
    return t;
  }
};
namespace geo {
class Meters {
  double v;
  typedef double raw;
  static constexpr double per_foot = 0.3048;

 public:
  explicit Meters(double m) : v(m) {}
  double get() const { return v; }
  template <class N> friend Meters feet(N n, const Meters&) { return Meters(raw(n) * per_foot); }
};
}  // namespace geo
struct Counter {
  static int made;
  int k;
  template <class T> friend Counter make(T t, Counter*) {
    ++made;
    Counter c = {int(t) + made};
    return c;
  }
};
int Counter::made = 0;

int main() {
  Vec<int, 3> a = {{1, 2, 3}};
  Vec<double, 2> b = {{0.5, 1.5}};
  Vec<int, 3> a3 = 3 * a;
  Vec<double, 2> b2 = 2.5f * b;
  Vec<double, 3> w = {{0.5, 0.25, 2}};
  printf("%d %d %d / %.2f %.2f / %.2f\n", a3.e[0], a3.e[1], a3.e[2], b2.e[0], b2.e[1], dot(a, w));
  geo::Meters m(1);
  printf("%.4f\n", feet(10, m).get());
  Counter* none = 0;
  Counter c1 = make(5, none), c2 = make(2.9, none);
  printf("%d %d %d\n", c1.k, c2.k, Counter::made);
  return 0;
}
