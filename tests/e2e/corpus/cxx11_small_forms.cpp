// Small C++11 forms together: range-based for by reference and value,
// lambdas by value and reference, default member initializers, delegating
// and explicit constructors, a call operator, an explicit conversion to
// bool, a scoped enumeration, constexpr functions in array bounds,
// user-defined literals, a trailing return type, a variadic count,
// std::initializer_list, pointers to members, new[] with a braced list.
#include <stdio.h>
#include <initializer_list>
struct Acc {
  int total = 0;
  int calls{0};
  Acc() = default;
  explicit Acc(int t) : total(t) {}
  Acc(int a, int b) : Acc(a + b) { calls = 1; }
  Acc& operator+=(int v) { total += v; ++calls; return *this; }
  int operator()(int k) const { return total * k; }
  explicit operator bool() const { return total != 0; }
};
enum class Color : unsigned char { red = 1, green = 2 };
constexpr int cube(int v) { return v * v * v; }
constexpr long double operator"" _k(long double v) { return v * 1000; }
int operator"" _n(unsigned long long v) { return int(v) + 1; }
template <class T> auto twice(T v) -> decltype(v + v) { return v + v; }
template <class... Ts> int count(Ts... ts) { return sizeof...(Ts); }
int sum(std::initializer_list<int> l) { int t = 0; for (int v : l) t += v; return t; }
struct Pt { int x, y; };
int main() {
  int a[] = {1, 2, 3, 4};
  int t = 0;
  for (int& v : a) v *= 2;
  for (auto v : a) t += v;
  int base = 5;
  auto add = [base](int v) { return v + base; };
  auto inc = [&t]() { ++t; };
  inc();
  Acc acc(2, 3);
  acc += 4;
  Acc zero;
  int Pt::*pm = &Pt::y;
  Pt p{3, 4};
  Pt* pp = new Pt{7, 8};
  int m = p.*pm + pp->*pm;
  delete pp;
  int* arr = new int[3]{1, 2, 3};
  int s3 = arr[0] + arr[2];
  delete[] arr;
  static_assert(cube(3) == 27, "cube");
  int buf[cube(2)];
  Color c = Color::green;
  decltype(t) d = static_cast<int>(c);
  auto lit = 1.5_k;
  printf("%d %d %d %d %d\n", t, add(1), acc.total, acc.calls, acc(2));
  printf("%d %d %d %d %d\n", (bool)acc, (bool)zero, m, s3, (int)sizeof buf);
  printf("%d %.1f %d %d %.1f\n", d, (double)lit, 41_n, twice(21), twice(1.25));
  printf("%d %d %d\n", count(1, 'a', 2.0), count(), sum({1, 2, 3, 4}));
  const char* np = nullptr;
  printf("%d\n", np == nullptr);
  return 0;
}
