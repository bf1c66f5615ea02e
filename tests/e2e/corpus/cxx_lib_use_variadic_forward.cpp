// Library use: variadic templates forwarding: emplace_back, a make function,
// recursive printing, piecewise_construct, make_shared.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <string>
#include <utility>
#include <memory>
#include <map>
// Shows argument packs reaching constructors and calls unchanged, through library functions and
// small variadic helpers. Obj prints a line from each of its constructors, so the output tells an
// element built in place from one moved out of a temporary. The helpers unpack by recursion or
// inside a braced list, and main runs them in turn.
struct Obj {
  std::string name; int a; double b;
  Obj(std::string n, int x, double y) : name(std::move(n)), a(x), b(y) { printf("ctor %s\n", name.c_str()); }
  Obj(const Obj& o) : name(o.name), a(o.a), b(o.b) { printf("copy %s\n", name.c_str()); }
  Obj(Obj&& o) noexcept : name(std::move(o.name)), a(o.a), b(o.b) { printf("move %s\n", name.c_str()); }
};
template<class T, class... Args> std::unique_ptr<T> make(Args&&... args) { return std::unique_ptr<T>(new T(std::forward<Args>(args)...)); }
template<class... Ts> struct Count { static const int value = sizeof...(Ts); };
static void out() { printf("\n"); }
// Recurses on the shrinking pack until the empty call picks the plain out() above. A char is
// promoted to an integer by to_string, so 'c' prints as [99].
template<class T, class... Rest> void out(const T& t, const Rest&... r) { printf("[%s]", std::to_string(t).c_str()); out(r...); }
template<class F, class... A> auto call(F f, A&&... a) -> decltype(f(std::forward<A>(a)...)) { return f(std::forward<A>(a)...); }
// A braced list is evaluated left to right, and its leading 0 keeps the array non-empty for an
// empty pack.
template<class... T> int sum(T... t) { int s = 0; int dummy[] = {0, (s += t, 0)...}; (void)dummy; return s; }
int main() {
  std::vector<Obj> v; v.reserve(4);
  v.emplace_back("one", 1, 1.5);
  std::string n = "two"; v.emplace_back(n, 2, 2.5);
  v.push_back(Obj("three", 3, 3.5));
  auto p = make<Obj>(std::string("heap"), 4, 4.5);
  printf("%s %d %u\n", p->name.c_str(), Count<int, char, Obj, void>::value, (unsigned)v.size());
  out(1, 2.5, 3L, 'c');
  printf("%d %d\n", call([](int x, int y) { return x * y; }, 6, 7), sum(1, 2, 3, 4, 5));
  // Each tuple carries the arguments for one half of the pair, so Obj is built inside the map node
  // without a move.
  std::map<int, Obj> m; m.emplace(std::piecewise_construct, std::forward_as_tuple(1), std::forward_as_tuple("pc", 9, 9.5));
  printf("%s\n", m.at(1).name.c_str());
  auto sp = std::make_shared<Obj>("shared", 5, 5.5); printf("%d\n", sp->a);
  std::vector<std::pair<std::string, int>> vp; vp.emplace_back("k", 3); printf("%s%d\n", vp[0].first.c_str(), vp[0].second);
  return 0;
}
