// Lifetimes and closures in C++11: range-for over a temporary returned by
// value (destroyed after the loop), a const reference binding a temporary,
// a lambda capturing a class object and an array by copy, a closure stored
// in a class template, a lambda in a function template, a captureless
// lambda in a default member initializer, a static local initialized by a
// lambda once, operator-> chained through two classes, class operands of
// ?: with a conversion to int, destructors on continue and break, an array
// of objects.
#include <stdio.h>
struct Tracer {
  int id;
  Tracer(int i) : id(i) { printf("T+%d\n", id); }
  Tracer(const Tracer& o) : id(o.id * 10) { printf("Tc%d\n", id); }
  ~Tracer() { printf("T-%d\n", id); }
  int get() const { return id; }
};
struct Range {
  int lo, hi;
  Tracer t;
  Range(int a, int b) : lo(a), hi(b), t(a) {}
  struct It { int v; int operator*() const { return v; } void operator++() { ++v; } bool operator!=(It o) const { return v != o.v; } };
  It begin() const { return It{lo}; }
  It end() const { return It{hi}; }
};
static Range make_range(int a, int b) { return Range(a, b); }
template <class T> struct Holder {
  T fn;
  int base;
  int call(int v) { return fn(v) + base; }
};
template <class T> Holder<T> hold(T f) { return Holder<T>{f, 4}; }
template <class T> int scaled(T k) { auto f = [k](T v) { return v * k; }; return f(3); }
struct Widget {
  int w = 2;
  int (*op)(int) = [](int v) { return v - 1; };
  int apply() { return op(w); }
};
static int counter() { static int n = [] { printf("init once\n"); return 100; }(); return ++n; }
struct Arrow { Tracer* t; Tracer* operator->() { return t; } };
struct Arrow2 { Arrow a; Arrow& operator->() { return a; } };
struct Num { int v; Num(int x) : v(x) {} operator int() const { return v; } };
static Num pick(bool b, Num x, Num y) { return b ? x : y; }
int main() {
  for (int v : make_range(1, 4)) printf("v%d\n", v);
  printf("after loop\n");
  {
    const Tracer& r = Tracer(5);
    printf("bound %d\n", r.get());
  }
  Tracer base(7);
  auto cap = [base]() { return base.get(); };
  printf("cap %d\n", cap());
  int arr[3] = {1, 2, 3};
  auto ca = [arr]() mutable { arr[0] = 50; return arr[0] + arr[2]; };
  printf("%d %d\n", ca(), arr[0]);
  auto h = hold([](int v) { return v * v; });
  printf("%d\n", h.call(5));
  printf("%d %g\n", scaled(4), (double)scaled(1.5));
  Widget wd;
  printf("%d\n", wd.apply());
  counter(); printf("%d\n", counter());
  Tracer tt(9);
  Arrow2 a2 = { { &tt } };
  printf("%d\n", a2->get());
  Num n1 = 3, n2 = 8;
  printf("%d %d\n", (int)pick(true, n1, n2), pick(false, n1, n2) + 1);
  if (n1) printf("n1 nonzero\n");
  int total = 0;
  for (int i = 0; i < 5; i++) {
    Tracer loop(i);
    if (i == 1) continue;
    if (i == 3) break;
    total += loop.get();
  }
  printf("total %d\n", total);
  Tracer arr2[2] = { Tracer(1), Tracer(2) };
  printf("%d\n", arr2[0].get() + arr2[1].get());
  return 0;
}
