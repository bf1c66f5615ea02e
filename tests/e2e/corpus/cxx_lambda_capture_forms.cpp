// Lambdas: captures by value (a copy taken at creation), by reference,
// mutable state, [=] and [&] defaults mixed with explicit captures, this,
// a lambda returning a lambda, conversion of a captureless lambda to a
// function pointer, lambdas passed to and returned from templates, and an
// array of closures of one type.
#include <stdio.h>
template <class F> int apply_n(F f, int n, int x) { for (int i = 0; i < n; ++i) x = f(x); return x; }
template <class F, class G> struct Composed {
  F f; G g;
  int operator()(int x) const { return f(g(x)); }
};
template <class F, class G> Composed<F, G> compose(F f, G g) { return Composed<F, G>{f, g}; }
struct Counter {
  int hits = 0;
  int base;
  explicit Counter(int b) : base(b) {}
  int run(const int* v, int n) {
    int over = 0;
    auto check = [this, &over](int x) { ++hits; if (x > base) ++over; };
    for (int i = 0; i < n; ++i) check(v[i]);
    return over;
  }
};
int (*pick(bool twice))(int) {
  if (twice) return [](int x) { return 2 * x; };
  return [](int x) { return x + 100; };
}
int main() {
  int k = 3;
  auto byval = [k](int x) { return x * k; };
  auto byref = [&k](int x) { return x * k; };
  k = 10;
  printf("byval %d byref %d\n", byval(2), byref(2));
  int total = 0;
  auto acc = [&, k](int x) { total += x + k; };
  acc(1); acc(2);
  printf("total %d\n", total);
  int state = 5;
  auto gen = [state]() mutable { return state++; };
  gen(); gen();
  printf("gen %d state %d\n", gen(), state);
  auto copy = gen;  // the copy keeps the current state
  printf("copy %d gen %d\n", copy(), gen());
  auto curry = [](int a) { return [a](int b) { return [a, b](int c) { return a * 100 + b * 10 + c; }; }; };
  printf("curry %d\n", curry(1)(2)(3));
  printf("apply %d\n", apply_n([](int x) { return x * 3 + 1; }, 4, 1));
  auto c = compose([k](int x) { return x - k; }, [](int x) { return x * x; });
  printf("compose %d\n", c(7));
  printf("fp %d %d\n", pick(true)(21), pick(false)(21));
  int data[] = {4, 9, 1, 12, 7, 15};
  Counter ct(6);
  printf("over %d hits %d\n", ct.run(data, 6), ct.hits);
  int mult = 2;
  auto step = [=](int x) { return x * mult; };
  decltype(step) steps[3] = {step, step, step};
  int v = 1;
  for (auto& s : steps) v = s(v);
  printf("steps %d\n", v);
  return 0;
}
