// std::function over adapters and in library algorithms: pointers to
// member functions (const and not), std::bind with placeholders, a
// std::unordered_map of handlers, a std::function comparator passed to
// std::sort (copied into the algorithm's own wrapper), a lambda whose
// result is dropped by a void wrapper, std::ref of a lambda, a wrapper
// returning another wrapper, a generic function object, a capture that
// keeps a std::shared_ptr alive until the wrapper is cleared, a result
// converted by a constructor (const char* to std::string), std::swap and
// recursion through a wrapper assigned after it is declared.
// CXX_LIBRARY
// EXCEPTIONS
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <vector>
#include <algorithm>
#include <string>
#include <memory>
struct Obj { int v; int get(int x) const { return v + x; } void bump() { ++v; } };
static int add3(int a, int b, int c) { return a + b * 10 + c * 100; }
struct Plus { template<class T> T operator()(T a, T b) const { return a + b; } };
int main() {
  std::function<int(const Obj&, int)> mf = &Obj::get;
  Obj o{5};
  std::function<void(Obj&)> bump = &Obj::bump;
  bump(o);
  std::printf("mf %d\n", mf(o, 2));
  std::function<int(int)> bound = std::bind(add3, std::placeholders::_1, 2, 3);
  std::printf("bind %d\n", bound(1));
  std::unordered_map<int, std::function<int()>> um;
  for (int i = 0; i < 4; ++i) um[i] = [i] { return i * i; };
  int s = 0;
  for (auto& kv : um) s += kv.second();
  std::printf("um %d\n", s);
  std::vector<int> v{5, 1, 4, 2, 3};
  std::function<bool(int, int)> cmp = [](int a, int b) { return a > b; };
  std::sort(v.begin(), v.end(), cmp);
  std::printf("sorted %d %d %d\n", v[0], v[2], v[4]);
  std::function<void()> ignore_result = [] { return 42; };
  ignore_result();
  int counter = 0;
  auto inc = [&counter] { ++counter; };
  std::function<void()> by_ref = std::ref(inc);
  by_ref(); by_ref();
  std::printf("counter %d\n", counter);
  std::function<std::function<int(int)>(int)> adder = [](int n) { return [n](int x) { return x + n; }; };
  std::printf("nested %d\n", adder(3)(4));
  std::function<long(long, long)> generic = Plus();
  std::printf("generic %ld\n", generic(40, 2));
  auto sp = std::make_shared<int>(9);
  std::function<int()> holds = [sp] { return *sp; };
  std::printf("shared %d use %ld\n", holds(), sp.use_count());
  holds = nullptr;
  std::printf("use %ld\n", sp.use_count());
  std::function<std::string(const std::string&)> up = [](const std::string& x) {
    std::string r = x;
    for (auto& c : r) c = (char)(c - 32);
    return r;
  };
  std::function<std::string(int)> named = [](int i) { return i ? "one" : "zero"; };
  std::printf("%s %s\n", named(1).c_str(), named(0).c_str());
  std::printf("%s\n", up("abc").c_str());
  std::function<int(int)> a = [](int x) { return x; }, b = [](int x) { return -x; };
  std::swap(a, b);
  std::printf("swap %d %d\n", a(1), b(1));
  std::function<int(int)> fact;
  fact = [&fact](int n) { return n < 2 ? 1 : n * fact(n - 1); };
  std::printf("fact %d\n", fact(6));
  return 0;
}
