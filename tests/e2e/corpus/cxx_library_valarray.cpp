// CXX_LIBRARY
// std::valarray over the C++ library's <valarray>: element-wise arithmetic
// through its expression templates, functions of whole arrays, slices and
// masks, shifts and apply.
#include <cmath>
#include <cstdio>
#include <valarray>

static void show(const char* name, const std::valarray<double>& v) {
  std::printf("%s:", name);
  for (std::size_t i = 0; i < v.size(); ++i) std::printf(" %g", v[i]);
  std::printf("\n");
}

static double twice(double x) { return 2 * x; }

int main() {
  std::valarray<double> a = {1, 2, 3, 4, 5, 6};
  std::valarray<double> b(0.5, 6);
  show("a+b", a + b);
  show("a*2-b", a * 2.0 - b);
  show("-a", -a);
  show("sqrt", std::sqrt(a * a));
  std::printf("sum %g min %g max %g\n", a.sum(), a.min(), a.max());
  std::valarray<double> s = a[std::slice(1, 3, 2)];
  show("slice", s);
  a[std::slice(0, 3, 2)] = 9.0;
  show("sliced=9", a);
  std::valarray<bool> big = a > 5.0;
  std::valarray<double> picked = a[big];
  show("masked", picked);
  show("shift", a.shift(2));
  show("cshift", a.cshift(-1));
  show("apply", a.apply(twice));
  std::valarray<int> n(3);
  n[0] = 7; n[1] = -2; n[2] = 5;
  std::valarray<int> m = n % 3 + (n << 1);
  std::printf("ints: %d %d %d\n", m[0], m[1], m[2]);
  std::printf("abs: %d\n", std::abs(n).sum());
  return 0;
}
