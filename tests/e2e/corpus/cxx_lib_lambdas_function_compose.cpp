// Lambdas in algorithms, captures by value, reference and shared_ptr, mutable
// lambdas, recursion through std::function, composition, a map of
// std::function operations, std::bind with placeholders and a pipeline of
// closures.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <functional>
#include <algorithm>
#include <numeric>
#include <string>
#include <map>
#include <memory>

// Exercises closures and function objects over a vector of -5 to 6 and some small word and
// operation lists, printing each result. compose and counter return std::function objects that own
// or share what they captured, so these stay usable after the call that made them. main builds
// larger functions from smaller ones, and v keeps its values until the squaring step near the end
// overwrites it.
static std::function<int(int)> compose(std::function<int(int)> f, std::function<int(int)> g) {
  return [f, g](int x) { return f(g(x)); };
}
// The count lives on the heap, so copies of one returned function share it, while each call to
// counter starts a separate one. The first call returns start itself.
static std::function<int()> counter(int start) {
  auto n = std::make_shared<int>(start);
  return [n]() { return (*n)++; };
}
template <class F> static int apply_n(F f, int n, int x) {
  for (int i = 0; i < n; ++i) x = f(x);
  return x;
}
struct Adder {
  int k;
  int operator()(int x) const { return x + k; }
};
static int twice(int x) { return 2 * x; }

int main() {
  std::vector<int> v(12);
  std::iota(v.begin(), v.end(), -5);
  int threshold = 2;
  auto above = [threshold](int x) { return x > threshold; };
  printf("above %d\n", (int)std::count_if(v.begin(), v.end(), above));
  int sum = 0, prod = 1;
  // Skipping zero keeps the product from collapsing to 0. The sum is 6 and the product -86400.
  std::for_each(v.begin(), v.end(), [&](int x) { sum += x; if (x) prod = (prod * x) % 1000003; });
  printf("sum %d prod %d\n", sum, prod);
  auto inc = [](int x) { return x + 1; };
  auto f = compose(inc, twice);
  // The right-hand function runs first: f is 2x + 1 and g is 2x + 11, so three rounds of g from 1
  // give 13, 37, 85.
  auto g = compose(Adder{10}, f);
  printf("%d %d %d\n", f(5), g(5), apply_n(g, 3, 1));
  auto c1 = counter(10), c2 = counter(100);
  c1(); c1();
  printf("%d %d %d\n", c1(), c2(), c1());
  int state = 0;
  // mutable lets the lambda change its own copy of state, so the third call returns 3 and the
  // outer variable stays 0.
  auto mut = [state]() mutable { return ++state; };
  mut(); mut();
  printf("mutable %d outer %d\n", mut(), state);
  // Captured by reference because fact is still being initialised here; the lambda must not
  // outlive it.
  std::function<long(int)> fact = [&fact](int n) -> long { return n <= 1 ? 1 : n * fact(n - 1); };
  printf("fact %ld\n", fact(12));
  std::vector<std::string> words = {"delta", "alpha", "charlie", "bravo", "echo"};
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) { return a.back() < b.back() || (a.back() == b.back() && a < b); });
  for (auto& w : words) printf("%s ", w.c_str());
  printf("\n");
  std::map<std::string, std::function<double(double, double)>> ops;
  ops["+"] = [](double a, double b) { return a + b; };
  ops["*"] = std::multiplies<double>();
  ops["max"] = [](double a, double b) { return std::max(a, b); };
  ops["pow"] = [](double a, double b) { double r = 1; for (int i = 0; i < (int)b; ++i) r *= a; return r; };
  for (auto& kv : ops) printf("%s=%g ", kv.first.c_str(), kv.second(3, 4));
  printf("\n");
  auto bound = std::bind(Adder{7}, std::placeholders::_1);
  // Placeholders follow call positions, so bound2(1, 2) passes 2, 5, 1 and returns 251.
  auto bound2 = std::bind([](int a, int b, int c) { return a * 100 + b * 10 + c; }, std::placeholders::_2, 5, std::placeholders::_1);
  printf("%d %d\n", bound(1), bound2(1, 2));
  std::vector<std::function<int(int)>> pipeline;
  // Each stage needs its own copy of i, as the loop variable changes. From 1 the stages give 2, 6,
  // 21, 88.
  for (int i = 1; i <= 4; ++i) pipeline.push_back([i](int x) { return x * i + i; });
  int x = 1;
  for (auto& stage : pipeline) x = stage(x);
  printf("pipeline %d\n", x);
  std::transform(v.begin(), v.end(), v.begin(), [](int y) { return y * y; });
  auto mx = std::max_element(v.begin(), v.end());
  printf("max %d at %d\n", *mx, (int)(mx - v.begin()));
  // The squares fall to 0 and rise again without equal neighbours, so this prints -1.
  auto it = std::adjacent_find(v.begin(), v.end(), [](int a, int b) { return a == b; });
  printf("adjacent %d\n", it == v.end() ? -1 : *it);
  return 0;
}
