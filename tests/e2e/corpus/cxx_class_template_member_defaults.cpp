// Members of class templates defined in their class: default member
// initializers naming the template parameters (read by the implicit and
// by user-declared constructors, also of a nested class), member
// templates, friends, conversion functions and constexpr static arrays.
#include <stdio.h>
template <class T, int N> struct Arr {
  T data[N] = {1, 2};
  T sum() const { T s = 0; for (int i = 0; i < N; ++i) s += data[i]; return s + later(); }
  template <class U> U as() const { return (U)sum(); }
  T later() const { return extra; }
  T extra = N * 10;
  static constexpr int size = N;
  static constexpr T table[2] = {5, 6};
  struct P { T x{N}; };
  P p{};
  P q = P();
  friend T peek(const Arr& a) { return a.data[0]; }
  operator T() const { return data[1]; }
  ~Arr() {}
};
template <class T, int N> constexpr T Arr<T, N>::table[2];
template <class T, int N> struct C {
  T a = N;
  T b = a + twice();
  T twice() const { return a * 2; }
  struct In { T z = N + 1; } in;
};
int main() {
  C<int, 4> c;
  C<long, 1> d;
  printf("%d %d %d %ld\n", c.a, c.b, c.in.z, d.b);
  Arr<int, 3> a;
  Arr<double, 2> b;
  printf("%d %g %ld %d %d %d %d %g\n", a.sum(), b.sum(), a.as<long>(), Arr<int, 3>::size, a.p.x, peek(a), (int)a, Arr<double, 2>::table[1]);
  return 0;
}
