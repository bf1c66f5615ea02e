// Library use: a variadic signal of std::function slots, variadic mixin
// bases, pack captures in lambdas, tuples of forwarding references.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <functional>
#include <vector>
#include <string>
#include <tuple>
#include <utility>
#include <map>
// Stores callables of different types behind one std::function signature and calls them in the
// order they were connected. The helpers after it expand packs into base classes, lambda captures,
// ordered calls and tuples of references. In main, slots write into captured locals, so the
// printed values show what each emit delivered.
template<class... Args> class Signal {
  std::vector<std::function<void(Args...)>> slots;
public:
  template<class F> int connect(F&& f) { slots.emplace_back(std::forward<F>(f)); return (int)slots.size() - 1; }
  // The arguments go on as lvalues, not forwarded, because several slots receive them and an
  // earlier one must not move a value away from the next.
  template<class... A> void emit(A&&... a) const { for (auto& s : slots) s(a...); }
  size_t size() const { return slots.size(); }
};
template<class... T> struct Recorder { std::vector<std::tuple<T...>> log; void operator()(T... t) { log.emplace_back(t...); } };
template<class... Mixins> struct Composite : Mixins... { Composite(const Mixins&... m) : Mixins(m)... {} };
struct Named { std::string name; std::string who() const { return name; } };
struct Aged { int age; int years() const { return age; } };
// The pack is captured by value, so the returned function can outlive the call. Casting each to
// int gives 1 + 2 + 97 + 4 = 104 in main.
template<class... Args> auto capture_all(Args... args) -> std::function<int()> { return [args...]() { int s = 0; int d[] = {0, (s += (int)args, 0)...}; (void)d; return s; }; }
template<class F, class... Args> void call_each(F f, Args&&... args) { int d[] = {0, (f(std::forward<Args>(args)), 0)...}; (void)d; }
template<class... T> std::tuple<T&&...> fwd(T&&... t) { return std::tuple<T&&...>(std::forward<T>(t)...); }
int main() {
  Signal<int, const std::string&> sig;
  int total = 0; std::string all;
  sig.connect([&total](int x, const std::string&) { total += x; });
  sig.connect([&all](int, const std::string& s) { all += s; });
  // std::ref makes the slot append to rec itself; a plain rec would be copied into the signal and
  // its own log would stay empty.
  Recorder<int, std::string> rec; sig.connect(std::ref(rec));
  sig.emit(5, "ab"); sig.emit(7, std::string("cd"));
  printf("%d %s %u %u\n", total, all.c_str(), (unsigned)rec.log.size(), (unsigned)sig.size());
  for (auto& t : rec.log) printf("%d%s ", std::get<0>(t), std::get<1>(t).c_str()); printf("\n");
  Composite<Named, Aged> c(Named{"zed"}, Aged{33}); printf("%s %d\n", c.who().c_str(), c.years());
  auto f = capture_all(1, 2L, 'a', 4.5); printf("%d\n", f());
  std::string acc; call_each([&acc](const std::string& s) { acc += s + ";"; }, "x", std::string("y"), "zz"); printf("%s\n", acc.c_str());
  int a = 1; auto t = fwd(a, 2); std::get<0>(t) = 10; printf("%d %d\n", a, std::get<1>(t));
  Signal<> empty; int n = 0; empty.connect([&n] { ++n; }); empty.emit(); empty.emit(); printf("%d\n", n);
  return 0;
}
