// std::tr1::function and std::tr1::bind from <tr1/functional>: a wrapper
// made from a bind with a placeholder (its converting constructor's
// default argument names a member class of the wrapper), from a function
// pointer, a function object, std::tr1::mem_fn and a bound member
// function; an empty wrapper tested, assigned and swapped; nested binds
// (the inner one over a function object naming its result_type) and
// std::tr1::ref of a counter.
// CXX_LIBRARY
// EXCEPTIONS
#include <cstdio>
#include <tr1/functional>
static int add(int a, int b) { return a + b; }
static int mul3(int a, int b, int c) { return a * 100 + b * 10 + c; }
struct Twice { typedef int result_type; int operator()(int x) const { return 2 * x; } };
struct Acc {
  int total;
  int put(int x) { total += x; return total; }
  int peek() const { return total; }
};
static void bump(int& n, int by) { n += by; }
int main() {
  using namespace std::tr1::placeholders;
  std::tr1::function<int(int)> f = std::tr1::bind(add, 1, _1);
  std::tr1::function<int(int, int)> g = add;
  std::tr1::function<int(int)> h = Twice();
  std::tr1::function<int(int, int, int)> k = std::tr1::bind(mul3, _3, _1, _2);
  std::printf("%d %d %d %d\n", f(41), g(2, 3), h(21), k(1, 2, 3));
  std::tr1::function<int(int)> e;
  std::printf("empty %d %d\n", e ? 1 : 0, f ? 1 : 0);
  e = f;
  e.swap(h);
  std::printf("%d %d\n", e(5), h(5));
  Acc a = {10};
  std::tr1::function<int(Acc&, int)> put = std::tr1::mem_fn(&Acc::put);
  std::tr1::function<int()> peek = std::tr1::bind(&Acc::peek, &a);
  put(a, 5);
  std::tr1::function<int(int)> put_a = std::tr1::bind(&Acc::put, std::tr1::ref(a), _1);
  put_a(7);
  std::printf("%d %d\n", peek(), a.total);
  std::tr1::function<int(int)> nested = std::tr1::bind(add, std::tr1::bind(Twice(), _1), 3);
  std::printf("%d\n", nested(10));
  int n = 0;
  std::tr1::function<void(int)> inc = std::tr1::bind(bump, std::tr1::ref(n), _1);
  for (int i = 1; i <= 4; ++i) inc(i);
  std::printf("%d\n", n);
  e = 0;
  std::printf("cleared %d\n", e ? 1 : 0);
  return 0;
}
