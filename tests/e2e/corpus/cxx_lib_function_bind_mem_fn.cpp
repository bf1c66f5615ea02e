// <functional> from the cross g++'s C++ library headers in a realistic
// mix: std::function over lambdas, plain functions, a bound call, a large
// function object and a library one; an empty one and bad_function_call;
// mem_fn over member functions and a data member; bind with std::ref; a
// std::function made from a member pointer; reference_wrapper in a
// vector; not1/bind2nd; a map of named operations; a recursive
// std::function; and a bind nested in a bind (its inner call's result is
// worked out from the outer call's arguments).
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <functional>
#include <vector>
#include <string>
#include <algorithm>
#include <map>
struct Acc { int total = 0; void add(int v) { total += v; } int get() const { return total; } int scaled(int k) const { return total * k; } int field = 7; };
int twice(int x) { return 2 * x; }
int call(std::function<int(int)> f, int v) { return f(v); }
struct Big { long a[10]; int operator()(int x) const { return (int)(a[0] + a[9] + x); } };
int main() {
  std::vector<std::function<int(int)>> fs;
  int base = 10;
  fs.push_back([base](int x) { return x + base; });
  fs.push_back(twice);
  fs.push_back(std::bind(std::multiplies<int>(), std::placeholders::_1, 3));
  Big big{}; big.a[0] = 100; big.a[9] = 1000;
  fs.push_back(big);
  fs.push_back(std::negate<int>());
  for (auto& f : fs) printf("%d ", f(5)); printf("\n");
  std::function<int(int)> empty;
  printf("empty %d\n", (bool)empty);
  try { empty(1); } catch (std::bad_function_call&) { printf("bad call\n"); }
  std::function<int(int)> g = fs[3]; std::swap(g, fs[0]);
  printf("%d %d\n", g(1), fs[0](1));
  Acc acc;
  auto add = std::mem_fn(&Acc::add);
  for (int i = 1; i <= 4; ++i) add(acc, i);
  auto get = std::mem_fn(&Acc::get);
  auto fld = std::mem_fn(&Acc::field);
  printf("acc %d %d %d\n", get(acc), get(&acc), fld(acc));
  auto sc = std::bind(&Acc::scaled, std::ref(acc), std::placeholders::_1);
  acc.add(10);
  printf("scaled %d\n", sc(3));
  std::function<int(const Acc&, int)> mf = &Acc::scaled;
  printf("mf %d\n", mf(acc, 2));
  int x = 1, y = 2, z = 3;
  std::vector<std::reference_wrapper<int>> refs{x, y, z};
  for (int& r : refs) r *= 10;
  printf("%d %d %d\n", x, y, z);
  std::vector<int> v{5, 2, 8, 1};
  std::sort(v.begin(), v.end(), std::bind(std::greater<int>(), std::placeholders::_1, std::placeholders::_2));
  for (int q : v) printf("%d ", q); printf("\n");
  auto cnt = std::count_if(v.begin(), v.end(), std::not1(std::bind2nd(std::less<int>(), 4)));
  printf("cnt %d\n", (int)cnt);
  std::map<std::string, std::function<double(double,double)>> ops{
    {"+", std::plus<double>()}, {"-", [](double a, double b) { return a - b; }},
    {"max", [](double a, double b) { return std::max(a, b); }}};
  for (auto& op : ops) printf("%s=%g ", op.first.c_str(), op.second(3.5, 1.25)); printf("\n");
  std::function<int(int)> fact = [&](int n) { return n <= 1 ? 1 : n * fact(n - 1); };
  printf("fact %d call %d\n", fact(10), call([](int q) { return q * q; }, 9));
  auto r = std::cref(base); printf("cref %d\n", r.get() + r);
  printf("hash eq %d\n", std::hash<std::string>()("abc") == std::hash<std::string>()(std::string("ab") + "c"));
  auto nb = std::bind(twice, std::bind(twice, std::placeholders::_1));
  printf("nested %d\n", nb(3));
  return 0;
}
