// Functions whose return statements give their return type: plain,
// recursive, by reference and decltype(auto), members in and out of the
// class, static members and friends, conversion functions, function and
// class templates deduced per instance, lambdas inside such functions and
// a lambda returned, a local class's member. The same lines as the cross
// g++ -std=c++14 program prints (at -O0 and -O2).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: sh -c 'KORVO_E2E_CFLAGS=--c++14 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_E2E_CFLAGS="--c++14 -O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' | FileCheck %s
#include <stdio.h>

auto twice(int x) { return x * 2; }
auto pick(bool b) { if (b) return 1.5; return 2.0; }
auto fact(int n) { if (n <= 1) return 1; return n * fact(n - 1); }
static int arr[3] = {1, 2, 3};
auto &ref(int i) { return arr[i]; }
decltype(auto) dref(int i) { return (arr[i]); }
decltype(auto) dval(int i) { return arr[i]; }
const auto *first() { return &arr[0]; }
auto letter();
auto letter() { return 'c'; }
auto letter();
auto nothing(int *p) { *p += 1; }
auto cond(int n) { if (n > 0) return n; else return -n; }
auto loopy(int n) { int s = 0; for (;;) { if (n == 0) return s; s += n--; } }
auto widen() { unsigned char c = 200; return c + c; }
auto name(int i) { static const char *s[] = {"zero", "one"}; return s[i]; }

struct S {
  int v;
  auto get() const { return v; }
  auto self() -> S & { return *this; }
  auto times();
  static auto eleven() { return 11; }
  friend auto thrice(S s) { return s.v * 3; }
  operator auto() const { return v + 0.5; }
};
auto S::times() { return v * 2; }

template <class T> auto add1(T t) { return t + 1; }
template <class T> auto sumto(T n) { if (n <= 0) return T(0); return n + sumto(n - 1); }
template <class T> decltype(auto) at0(T &t) { return (t[0]); }
template <class T> struct Box {
  T v;
  auto get() const { return v; }
  auto &ref() { return v; }
  template <class U> auto mul(U u) { return v * u; }
};
int (*sum_pointer)(int) = sumto<int>;

auto adder(int k) { return [k](int x) { return x + k; }; }
auto with_lambdas() { auto l = []() -> int { return 1; }; auto m = [] { return 'c'; }; return 2.5 + l() + m(); }
auto local(int v) { struct L { auto twice(int x) { return 2 * x; } } l; return l.twice(v); }

int main() {
  ref(1) = 7;
  dref(2) = 9;
  int n = 0;
  nothing(&n);
  printf("plain %d %.1f %d %d %d %d %c %d %d\n", twice(3), pick(false), fact(5), arr[1], arr[2], dval(0), letter(),
         *first(), n);
  printf("flow %d %d %d %s\n", cond(-4), loopy(4), widen(), name(1));
  S s{21};
  double d = s;
  printf("member %d %d %d %d %d %.1f\n", s.get(), s.self().times(), S::eleven(), thrice(s), (int)sizeof(s.get()), d);
  int a[2] = {5, 6};
  at0(a) = 50;
  Box<double> b{2.5};
  b.ref() += 1;
  printf("template %d %.1f %d %d %.1f %d %d %d\n", add1(1), add1(1.5), (int)sizeof(add1('a')), a[0], b.get(),
         (int)b.mul(2), sumto(10), sum_pointer(3));
  auto f = adder(10);
  printf("lambda %d %.1f %d\n", f(1), with_lambdas(), local(21));
  return 0;
}
// CHECK: plain 6 2.0 120 7 9 1 c 1 1
// CHECK-NEXT: flow 4 10 400 one
// CHECK-NEXT: member 21 42 11 63 4 21.5
// CHECK-NEXT: template 2 2.5 4 50 3.5 7 55 6
// CHECK-NEXT: lambda 11 102.5 42
