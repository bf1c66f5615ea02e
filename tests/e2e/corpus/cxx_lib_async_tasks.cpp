// std::async with each launch policy (deferred runs at get, async and the
// default run in a thread of their own), wait_for of a deferred future,
// async over a member function and a lambda with two arguments, and a
// packaged_task of two parameters and ones of lambdas, one that throws.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <future>
#include <string>
#include <chrono>
#include <stdexcept>
int square(int x) { return x * x; }
struct Counter {
  int base;
  int add(int v) const { return base + v; }
};
int main() {
  std::future<int> d = std::async(std::launch::deferred, square, 5);
  printf("deferred %d\n", (int)(d.wait_for(std::chrono::milliseconds(1)) == std::future_status::deferred));
  printf("%d\n", d.get());
  std::future<int> a = std::async(std::launch::async, square, 6);
  printf("%d\n", a.get());
  std::future<int> b = std::async(square, 7);
  printf("%d\n", b.get());
  Counter c = {40};
  std::future<int> m = std::async(std::launch::async, &Counter::add, &c, 2);
  printf("%d\n", m.get());
  std::future<std::string> s = std::async([](const std::string &w, int n) { std::string r; for (int i = 0; i < n; ++i) r += w; return r; }, std::string("ab"), 3);
  printf("%s\n", s.get().c_str());
  std::packaged_task<int(int)> sq(square);
  std::future<int> sf = sq.get_future();
  sq(9);
  printf("%d\n", sf.get());
  std::packaged_task<int(int, int)> t([](int x, int y) { return x * 10 + y; });
  std::future<int> tf = t.get_future();
  t(4, 2);
  printf("%d\n", tf.get());
  std::packaged_task<int()> thrower([]() -> int { throw std::logic_error("inside"); });
  std::future<int> tf2 = thrower.get_future(); thrower();
  try { tf2.get(); } catch (const std::logic_error &e) { printf("task threw %s\n", e.what()); }
  std::packaged_task<int()> one([]() { return 1; });
  std::future<int> of = one.get_future();
  one();
  printf("%d\n", of.get());
  return 0;
}
