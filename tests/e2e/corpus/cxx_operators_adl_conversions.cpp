// Small C++11 program: namespace operators found by argument-dependent
// lookup, a class template stack with an initializer-list constructor,
// a member template taking a lambda, an explicit operator bool, a
// converting constructor from a class with an explicit one, a conversion
// function template, ?: of class and int arms, range-for over a 2-D array,
// lambdas turned into function pointers and lambdas returning lambdas.
#include <stdio.h>
#include <initializer_list>
namespace geo {
struct P { int x, y; };
P operator+(P a, P b) { return P{a.x + b.x, a.y + b.y}; }
bool operator==(P a, P b) { return a.x == b.x && a.y == b.y; }
int dot(P a, P b) { return a.x * b.x + a.y * b.y; }
}
template <class T> struct Stack {
  T items[16];
  int n = 0;
  Stack() {}
  Stack(std::initializer_list<T> l) { for (const T& v : l) push(v); }
  void push(const T& v) { items[n++] = v; }
  T pop() { return items[--n]; }
  template <class F> void each(F f) const { for (int i = 0; i < n; ++i) f(items[i]); }
  explicit operator bool() const { return n != 0; }
  Stack& operator<<(const T& v) { push(v); return *this; }
};
struct Celsius {
  double v;
  explicit Celsius(double d) : v(d) {}
};
struct Fahrenheit {
  double v;
  Fahrenheit(Celsius c) : v(c.v * 9 / 5 + 32) {}
};
double show(Fahrenheit f) { return f.v; }
struct Num {
  long v;
  template <class T> operator T() const { return static_cast<T>(v * 2); }
};
int pick(int) { return 1; }
int pick(double) { return 2; }
struct Wrap { int v; Wrap(int x) : v(x) {} };
Wrap choose(bool c, Wrap a, int b) { return c ? a : Wrap(b); }
int main() {
  geo::P a{1, 2}, b{3, 4};
  geo::P c = a + b;
  printf("%d %d %d %d\n", c.x, c.y, dot(a, b), int(c == geo::P{4, 6}));
  Stack<geo::P> ps = {{1, 1}, {2, 2}, {3, 3}};
  ps << geo::P{9, 9};
  int total = 0;
  ps.each([&total](const geo::P& p) { total += p.x * 10 + p.y; });
  printf("%d %d\n", total, ps.n);
  Stack<int> s;
  s << 1 << 2 << 3;
  int acc = 0;
  while (s) acc = acc * 10 + s.pop();
  printf("%d\n", acc);
  printf("%g\n", show(Celsius(100)));
  Num n{21};
  int i = n;
  double d = n;
  printf("%d %g %d\n", i, d, pick(static_cast<double>(n)));
  printf("%d %d\n", choose(true, 5, 6).v, choose(false, 5, 6).v);
  int grid[2][3] = {{1, 2, 3}, {4, 5, 6}};
  int sum = 0;
  for (auto& row : grid)
    for (int v : row) sum += v;
  printf("%d\n", sum);
  auto compose = [](int (*f)(int), int (*g)(int)) { return [f, g](int x) { return f(g(x)); }; };
  int (*inc)(int) = [](int x) { return x + 1; };
  int (*dbl)(int) = [](int x) { return x * 2; };
  printf("%d %d\n", compose(inc, dbl)(5), compose(dbl, inc)(5));
  return 0;
}
