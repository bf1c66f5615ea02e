// CXX_LIBRARY
// EXCEPTIONS
// C++14
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// C++14 lambdas over the library: a fixed-point combinator of generic
// lambdas, a mutable init-capture counter, composition of generic lambdas,
// std::function members with lambda initializers in a class template, a
// lambda as a default argument, lambdas capturing this, a map of
// std::function transforms (one init-capturing another), a weak_ptr
// init-capture, and std::accumulate over unique_ptrs with a generic lambda
// that dereferences them (std::unique_ptr's operator* first used there).
#include <stdio.h>
#include <vector>
#include <string>
#include <map>
#include <functional>
#include <algorithm>
#include <memory>
#include <numeric>

template <class T> struct Filter { std::function<bool(const T&)> pred = [](const T&) { return true; }; std::vector<T> apply(const std::vector<T>& v) const { std::vector<T> r; std::copy_if(v.begin(), v.end(), std::back_inserter(r), pred); return r; } };
int call_with(std::function<int(int)> f = [](int x) { return x + 100; }) { return f(1); }
struct Widget { int base = 10; std::vector<std::function<int()>> makers() { std::vector<std::function<int()>> r; for (int i = 0; i < 3; ++i) r.push_back([this, i] { return base + i; }); return r; } };

int main() {
  auto fix = [](auto f) { return [=](auto... args) { return f(f, args...); }; };
  auto fact = fix([](auto self, long n) -> long { return n <= 1 ? 1 : n * self(self, n - 1); });
  printf("%ld\n", fact(10));
  auto counter = [n = 0](auto step) mutable { n += step; return n; };
  counter(2); counter(3.5); printf("%g\n", (double)counter(1));
  auto compose = [](auto f, auto g) { return [=](auto x) { return f(g(x)); }; };
  auto inc = [](int x) { return x + 1; }; auto dbl = [](auto x) { return x * 2; };
  printf("%d %g\n", compose(inc, dbl)(5), compose(dbl, dbl)(1.25));
  Filter<int> all; Filter<int> even; even.pred = [](const int& x) { return x % 2 == 0; };
  std::vector<int> v(9); std::iota(v.begin(), v.end(), 1);
  printf("%zu %zu\n", all.apply(v).size(), even.apply(v).size());
  printf("%d %d\n", call_with(), call_with([](int x) { return x * 7; }));
  Widget w; auto ms = w.makers(); w.base = 20; printf("%d %d\n", ms[0](), ms[2]());
  std::map<std::string, std::function<std::string(const std::string&)>> tx;
  tx["up"] = [](const std::string& s) { std::string r = s; std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return (char)(c >= 'a' && c <= 'z' ? c - 32 : c); }); return r; };
  tx["rev"] = [](const std::string& s) { return std::string(s.rbegin(), s.rend()); };
  tx["dup"] = [f = tx["rev"]](const std::string& s) { return s + f(s); };
  for (auto& kv : tx) printf("%s:%s ", kv.first.c_str(), kv.second("abc").c_str()); printf("\n");
  auto up = std::make_shared<int>(5);
  auto hold = [up] { return *up * 2; }; auto weak = [w = std::weak_ptr<int>(up)] { auto s = w.lock(); return s ? *s : -1; };
  printf("%d %d %ld\n", hold(), weak(), up.use_count());
  std::vector<std::unique_ptr<int>> ups; for (int i = 0; i < 4; ++i) ups.push_back(std::unique_ptr<int>(new int(i)));
  auto sum = std::accumulate(ups.begin(), ups.end(), 0, [](int s, const auto& p) { return s + *p; });
  printf("%d\n", sum);
  return 0;
}
