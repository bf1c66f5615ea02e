// Library use: std::function, bind with placeholders, mem_fn, function
// objects of the library, bad_function_call, a recursive std::function.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <functional>
#include <vector>
#include <string>
#include <map>
using namespace std::placeholders;
// Keeps a running total that the member-pointer wrappers below read and change through a reference
// or pointer to one object.
struct Acc { int total = 0; void add(int x) { total += x; } int get() const { return total; } int scaled(int a, int b) const { return total * a + b; } };
static int sub(int a, int b) { return a - b; }
struct Functor { int k; int operator()(int x) const { return x * k; } };
int main() {
  std::function<int(int, int)> f = sub;
  // Placeholders name call arguments, so g(10, 3) becomes sub(3, 10) = -7, and h(1) below gives
  // 99.
  auto g = std::bind(sub, _2, _1);
  auto h = std::bind(sub, 100, _1);
  printf("%d %d %d\n", f(10, 3), g(10, 3), h(1));
  Acc a;
  auto adder = std::mem_fn(&Acc::add);
  for (int i = 1; i <= 10; ++i) adder(a, i);
  auto getter = std::mem_fn(&Acc::get);
  // Binding the address makes sc see the current total: 55 * 2 + 5 = 115. Binding a itself would
  // copy it.
  auto sc = std::bind(&Acc::scaled, &a, 2, _1);
  printf("%d %d\n", getter(a), sc(5));
  std::vector<std::function<int(int)>> ops;
  int base = 3;
  ops.push_back([base](int x) { return x + base; });
  ops.push_back(Functor{4});
  ops.push_back(std::bind(std::multiplies<int>(), _1, _1));
  ops.push_back(std::negate<int>());
  // Each result feeds the next operation: 2, 5, 20, 400, -400.
  int v = 2; for (auto& op : ops) v = op(v); printf("%d\n", v);
  std::function<int(int)> empty; printf("empty %d\n", (bool)empty);
  // Calling a function object with no target throws.
  try { empty(1); } catch (std::bad_function_call& e) { printf("bad call\n"); }
  std::map<std::string, std::function<double(double, double)>> calc;
  calc["+"] = std::plus<double>(); calc["-"] = std::minus<double>(); calc["*"] = [](double x, double y) { return x * y; };
  // Keys sort by character code in ASCII, so the order is *, +, -.
  for (auto& kv : calc) printf("%s%g ", kv.first.c_str(), kv.second(6, 1.5)); printf("\n");
  // The reference capture lets the lambda call the finished object, which must outlive every call.
  std::function<int(int)> fact = [&fact](int n) { return n <= 1 ? 1 : n * fact(n - 1); };
  printf("fact %d\n", fact(10));
  // fi holds a copy of inc, but both refer to the same counter, so it reaches 3.
  int counter = 0; auto inc = [&counter]() { ++counter; }; std::function<void()> fi = inc; fi(); fi(); std::ref(inc)();
  printf("counter %d\n", counter);
  // The inner bind runs first with the same arguments: 3 < 5 is negated to 0, and 7 gives 1.
  auto nb = std::bind(std::logical_not<bool>(), std::bind(std::less<int>(), _1, 5));
  printf("%d %d\n", nb(3), nb(7));
  // The object is passed as the first argument by reference, so a itself reaches 1055.
  std::function<void(Acc&, int)> mf = &Acc::add; mf(a, 1000); printf("%d\n", a.total);
  return 0;
}
