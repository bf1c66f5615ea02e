// Generic lambdas called away from the scope that defines them (returned
// from a function or a member function, passed to a function template,
// returned by another generic lambda), naming what that scope declared: a
// local typedef, enumerator, class and static variable, a template's
// parameters and a class template's members; init-captures (by copy, by
// reference, of a class object); "auto..." parameter packs expanded in the
// body and in a nested lambda's captures; the conversion of a capture-less
// generic lambda to pointers to functions (in initialization and as an
// argument). Also a lambda capturing by reference what a closure without
// "mutable" holds by copy (a const object: was a false error). The same
// lines as the cross g++ -std=c++14 program prints (at -O0 and -O2).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: sh -c 'KORVO_E2E_CFLAGS=--c++14 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14 -O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' | FileCheck %s
#include <stdio.h>

auto adder(int k) { return [k](auto x) { return x + k; }; }
template <class F> int apply(F f) { return f(2); }
template <class F, class T> T apply2(F f, T t) { return f(t, t); }
template <class T> auto scaler(T f) {
  typedef T value;
  return [f](auto x) { value v = f; return x * v; };
}
template <class T> struct Box {
  T v;
  auto adder() { return [this](auto d) { return v + d; }; }
  auto later() { return adder()(T(1)); }
};
struct Counter {
  int n = 0;
  auto bump() { return [this](auto k) { n += k; return n; }; }
  auto copy() { return [=](auto d) { return n + d; }; }
  int twice() { auto b = bump(); b(1); return b(2); }
};
namespace N {
int twice(int v) { return 2 * v; }
auto mk() { return [](auto v) { return twice(v); }; }
}
auto counters() {
  static int calls = 0;
  enum { Base = 40 };
  struct Pair { int a, b; };
  return [](auto k) { ++calls; Pair p{k, Base}; return p.a + p.b + calls; };
}
auto outer(int base) { return [=](auto a) { return [=](auto b) { return a + b + base; }; }; }
template <class F> auto twice(F f) { return [f](auto x) { return f(f(x)); }; }

struct Noisy {
  int v;
  Noisy(int x) : v(x) { printf("make %d\n", v); }
  Noisy(const Noisy &o) : v(o.v) { printf("copy %d\n", v); }
  ~Noisy() { printf("drop %d\n", v); }
};
auto stepper(int start) { return [n = start, step = 2](auto k) mutable { n += step * k; return n; }; }

int sum() { return 0; }
template <class T, class... R> T sum(T t, R... r) { return t + sum(r...); }

int call(int (*f)(int), int v) { return f(v); }
auto product() { return [](auto x, auto y) { return x * y; }; }
typedef void (*sink)(const int &);

int main() {
  auto a = adder(3);
  printf("%d %g\n", a(4), a(1.5));
  int m = 5;
  printf("%d %g\n", apply([&](auto v) { return v * m; }), apply2([m](auto p, auto q) { return p * q + m; }, 1.5));
  printf("%g %d\n", scaler(2.5)(2), scaler(3)(4));
  Box<double> b{1.25};
  printf("%g %g\n", b.adder()(2), b.later());
  Counter c;
  int twice_bumped = c.twice();
  printf("%d %d %d\n", twice_bumped, c.copy()(4), N::mk()(21));
  auto k = counters();
  int k1 = k(1);
  printf("%d %d\n", k1, k(2));
  printf("%d %g\n", outer(100)(1)(2), outer(10)(0.5)(0.25));
  auto inc = [](auto v) { return v + 1; };
  printf("%d %g\n", twice(inc)(5), twice(twice(inc))(0.5));

  int base = 10;
  auto f = [b = base * 2, &r = base](auto x) { r += 1; return x + b; };
  int f1 = f(1);
  double f2 = f(0.5);
  printf("%d %g %d\n", f1, f2, base);
  auto s = stepper(5);
  int s1 = s(1);
  printf("%d %d\n", s1, s(2));
  {
    auto g = [obj = Noisy(7)](auto m) { return obj.v * m; };
    int g1 = g(3);
    printf("%d %g\n", g1, g(0.5));
  }
  auto h = [p = Noisy(3)](auto q) { return [q, &p] { return p.v + q; }; };
  printf("%d\n", h(4)());
  auto h2 = [base]() { return [&base] { return base + 1; }; };
  printf("%d\n", h2()());

  auto count = [](auto... xs) { return (int)sizeof...(xs); };
  auto total = [](auto first, const auto &... rest) { return first + sum(rest...); };
  auto fwd = [](auto f, auto &&... a) { return f(a...); };
  printf("%d %d %d\n", count(), count(1, 2.0), count('a', 2, 3, 4));
  printf("%d %d %d\n", total(1), total(1, 2, 3), fwd([](int x, int y, int z) { return x * 100 + y * 10 + z; }, 1, 2, 3));
  auto pack = [base](auto... v) { return [base, v...] { return base + sum(v...); }; };
  printf("%d\n", pack(1, 2)());

  int (*p1)(int) = [](auto x) { return x + 1; };
  double (*p2)(double) = [](auto x) { return x / 2; };
  printf("%d %g %d\n", p1(1), p2(3), call([](auto v) { return v * 3; }, 4));
  double (*pd)(double, double) = product();
  long (*pl)(long, long) = product();
  printf("%g %ld\n", pd(1.5, 2), pl(6, 7));
  sink to = [](const auto &r) { printf("sink %d\n", r); };
  to(9);
  auto same = [](auto v) { return v; };
  int (*i1)(int) = same;
  int (*i2)(int) = same;
  char (*c1)(char) = same;
  printf("%d %d\n", i1 == i2, i1(5) + c1('A'));
  return 0;
}
// CHECK: 7 4.5
// CHECK-NEXT: 10 7.25
// CHECK-NEXT: 5 12
// CHECK-NEXT: 3.25 2.25
// CHECK-NEXT: 3 7 42
// CHECK-NEXT: 42 44
// CHECK-NEXT: 103 10.75
// CHECK-NEXT: 7 4.5
// CHECK-NEXT: 21 20.5 12
// CHECK-NEXT: 7 11
// CHECK-NEXT: make 7
// CHECK-NEXT: 21 3.5
// CHECK-NEXT: drop 7
// CHECK-NEXT: make 3
// CHECK-NEXT: 7
// CHECK-NEXT: 13
// CHECK-NEXT: 0 2 4
// CHECK-NEXT: 1 6 123
// CHECK-NEXT: 15
// CHECK-NEXT: 2 1.5 12
// CHECK-NEXT: 3 42
// CHECK-NEXT: sink 9
// CHECK-NEXT: 1 70
// CHECK-NEXT: drop 3
