// Library use: C++14 language over the library: generic lambdas,
// decltype(auto), variable templates, init captures, relaxed constexpr.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// C++14
#include <stdio.h>
#include <memory>
#include <utility>
#include <tuple>
#include <vector>
#include <map>
#include <set>
#include <string>
#include <algorithm>
#include <functional>
#include <iterator>
// Supplies small helpers for index sequences, tuple unpacking and owning construction, then
// exercises them beside generic lambdas. Unpacking starts with a compile-time list of indices: Gen
// builds it, Seq carries it as a type, and apply hands it to apply_, which expands it into one
// std::get per tuple element. Main then runs mostly independent checks, though the Widget pointer,
// the array and nums are reused by later steps and change on the way.
template<size_t... I> struct Seq {};
// Each step prepends N - 1 until zero: Gen<3> derives from Gen<2, 2>, Gen<1, 1, 2> and Gen<0, 0,
// 1, 2>, which yields Seq<0, 1, 2>.
template<size_t N, size_t... I> struct Gen : Gen<N - 1, N - 1, I...> {};
template<size_t... I> struct Gen<0, I...> { typedef Seq<I...> type; };
// Braced initializers run left to right, which fixes the print order. The leading 0 keeps the
// array valid for an empty pack.
template<size_t... I> void print_seq(Seq<I...>) { int d[] = {0, (printf("%d ", (int)I), 0)...}; (void)d; printf("\n"); }
template<class F, class Tup, size_t... I> decltype(auto) apply_(F&& f, Tup&& t, Seq<I...>) { return std::forward<F>(f)(std::get<I>(std::forward<Tup>(t))...); }
// Tup may deduce to a reference, for which tuple_size is not defined, so it is decayed first.
template<class F, class Tup> decltype(auto) apply(F&& f, Tup&& t) { return apply_(std::forward<F>(f), std::forward<Tup>(t), typename Gen<std::tuple_size<typename std::decay<Tup>::type>::value>::type()); }
template<class T, class... A> std::unique_ptr<T> make_unique(A&&... a) { return std::unique_ptr<T>(new T(std::forward<A>(a)...)); }
// Multiplies 1 by x twice, so 5 goes 1, 5, 25.
template<class T> constexpr T square(T x) { T r = 1; for (int i = 0; i < 2; ++i) r *= x; return r; }
template<class T> constexpr T pi = T(3.1415926535897932385L);
// The captured n is the closure's own copy, so mutable is needed and each call to counter starts a
// fresh count.
auto counter() { int n = 0; return [n]() mutable { return ++n; }; }
struct Widget { int id; explicit Widget(int i) : id(i) {} };
int main() {
  auto p = make_unique<Widget>(7); std::unique_ptr<int[]> arr(new int[5]()); arr[4] = 3;
  printf("%d %d\n", p->id, arr[4] + arr[0]);
  print_seq(Gen<5>::type());
  auto t = std::make_tuple(1, std::string("two"), 3.0);
  printf("%s %d\n", std::get<1>(t).c_str(), std::get<0>(t));
  // The string contributes its length: 1 + 3 + 3.0 = 7.
  printf("%g\n", apply([](int a, const std::string& b, double c) { return a + b.size() + c; }, t));
  auto gl = [](auto a, auto b) { return a + b; };
  printf("%d %s\n", gl(2, 3), gl(std::string("a"), std::string("b")).c_str());
  // Sorting by length puts fig (3) first and banana (6) last.
  std::vector<std::string> v{"pear", "fig", "banana"}; std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
  printf("%s %s\n", v.front().c_str(), v.back().c_str());
  static_assert(square(5) == 25, "constexpr loop"); printf("%d %g %g\n", square(9), pi<double>, (double)pi<float>);
  auto c = counter(); c(); c(); printf("%d\n", c());
  std::map<std::string, int> m{{"a", 1}, {"b", 2}}; printf("%d %d\n", m.find("b")->second, (int)m.count("zz"));
  int old = arr[4]; arr[4] = 10; printf("%d %d\n", old, arr[4]);
  // Ownership moves into the closure, so p is null afterwards and the closure itself cannot be
  // copied.
  auto cap = [u = std::move(p)] { return u->id * 2; }; printf("%d %d\n", cap(), p == nullptr);
  std::vector<int> nums{1, 2, 3}; auto it = nums.cbegin(); printf("%d %d\n", *it, *nums.crbegin());
  printf("%d\n", std::equal(nums.begin(), nums.end(), nums.begin()));
  std::set<std::unique_ptr<int>> us; us.insert(make_unique<int>(4)); printf("%u\n", (unsigned)us.size());
  auto sum = [](auto... xs) { int s = 0; int d[] = {0, (s += xs, 0)...}; (void)d; return s; }; printf("%d\n", sum(1, 2, 3, 4));
  // Captured by reference because fib is not yet initialized when the lambda is built.
  std::function<int(int)> fib = [&fib](int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }; printf("%d\n", fib(15));
  // decltype(auto) passes on the reference from front(), so the assignment writes nums[0]; plain
  // auto would return a copy.
  auto deduced = [](auto& c) -> decltype(auto) { return c.front(); }; deduced(nums) = 42; printf("%d\n", nums[0]);
  return 0;
}
