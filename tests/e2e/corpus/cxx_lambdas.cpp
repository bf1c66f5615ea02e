// Lambda expressions: captures by copy and by reference (explicit and
// through a capture default), mutable call operators, nested lambdas,
// lambdas passed to function templates, "this" captured in member
// functions, deduced and declared return types, and the conversion of a
// lambda without captures to a function pointer.
#include <stdio.h>
template <class F> int apply(F f, int v) { return f(v); }
template <class F> void repeat(int n, F f) {
  for (int i = 0; i < n; ++i) f(i);
}
typedef int (*unary)(int);
int call_pointer(unary f, int v) { return f(v); }
struct Counter {
  int total;
  int step;
  void add_all(int n) {
    repeat(n, [this](int i) { total += i * step; });
  }
  int scaled(int k) const {
    auto by_default = [=](int x) { return x * step + k; };
    auto by_ref = [&] { return total + k; };
    return by_default(2) + by_ref();
  }
};
struct Point { int x, y; };
int main() {
  int a = 3, b = 4;
  auto sum = [a, &b](int x) { return a + b + x; };
  b = 10;
  printf("sum %d\n", sum(1));
  auto copy_all = [=] { return a * b; };
  auto ref_all = [&] { a = 7; b = 8; };
  ref_all();
  printf("copy %d a %d b %d\n", copy_all(), a, b);
  int count = 0;
  auto next = [count]() mutable { return ++count; };
  next();
  next();
  printf("mutable %d outer %d\n", next(), count);
  auto adder = [=](int x) { return [=](int y) { return x + y + a; }; };
  printf("nested %d\n", adder(1)(2));
  int seen = 0;
  repeat(4, [&seen](int i) { seen += i; });
  printf("repeat %d apply %d\n", seen, apply([b](int v) { return v * b; }, 3));
  Counter c = {0, 2};
  c.add_all(4);
  printf("counter %d scaled %d\n", c.total, c.scaled(5));
  Point p = {1, 2};
  auto px = [p] { return p.x * 10 + p.y; };
  p.x = 9;
  printf("point %d\n", px());
  const char *text = "lambda";
  auto first = [text] { return text[0]; };
  printf("char %c\n", first());
  auto half = [](double d) -> int { return (int)(d / 2); };
  unary triple = [](int x) { return x * 3; };
  printf("declared %d pointer %d %d\n", half(9.0), triple(5), call_pointer([](int x) { return x - 1; }, 10));
  auto kind = [](int v) {
    if (v < 0) return -1;
    return v > 0 ? 1 : 0;
  };
  printf("deduced %d %d %d\n", kind(-5), kind(0), kind(8));
  [&] { printf("immediate %d\n", a + b); }();
  // A name whose value is not used is not captured: only y is.
  double x = 1;
  long y = 2;
  auto unused = [] { return (int)sizeof(x); };
  auto sized = [=] { return (int)sizeof(x) + (int)y; };
  printf("unevaluated %d %d %d\n", unused(), sized(), (int)sizeof(sized));
  return 0;
}
