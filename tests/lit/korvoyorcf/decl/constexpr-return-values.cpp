// A C++11 constexpr function whose single return can never be a constant
// (a call of a function that is not constexpr, an assignment, a throw that
// every evaluation reaches) is an error; a value only some arguments make
// non-constant (an arm of ?:, the right of && and ||) is accepted. An
// instance of a function template or a member of a class template's
// instance just stops being constexpr: it runs as an ordinary function and
// a constant expression calling it is refused. An explicit specialization
// is a function of its own. The same table as g++ -std=c++11; the run is
// diffed with the powerpc-linux-gnu-g++ build.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --diag_suppress=178 --no_code_gen -I%S/../../../e2e/include -DERRORS %s > %t.11 2>&1 || true
// RUN: FileCheck --implicit-check-not=error --implicit-check-not=warning %s < %t.11
// RUN: %korvoyorcf -Xc=cp+bool --c++14 --display_error_number --no_code_gen -I%S/../../../e2e/include %s 2>&1 | count 0
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>

int calls = 0;
int g() { return ++calls; }
struct V {
  int v;
  bool operator==(V o) const { return v == o.v + calls; }
  constexpr bool same(V o) const { return v == o.v; }
};

#ifdef ERRORS
constexpr int e1(int x) { return x + g(); }
// CHECK: constexpr-return-values.cpp([[@LINE-1]],33): error 2575-D: constexpr function return is non-constant
constexpr bool e2(V a, V b) { return a == b; }
// CHECK: constexpr-return-values.cpp([[@LINE-1]],37): error 2575-D: constexpr function return is non-constant
struct M { int k; constexpr int get() const { return k + g(); } };
// CHECK: constexpr-return-values.cpp([[@LINE-1]],53): error 2575-D: constexpr function return is non-constant
constexpr int e3(int x) { return (g(), x); }
// CHECK: constexpr-return-values.cpp([[@LINE-1]],33): error 2575-D: constexpr function return is non-constant
template <class T> constexpr T ts(T t) { return t; }
template <> constexpr long ts<long>(long t) { return t + g(); }
// CHECK: constexpr-return-values.cpp([[@LINE-1]],53): error 2575-D: constexpr function return is non-constant
template <class T> struct S { T m; constexpr T h() const { return m; } };
template <> constexpr long S<long>::h() const { return m + g(); }
// CHECK: constexpr-return-values.cpp([[@LINE-1]],55): error 2575-D: constexpr function return is non-constant
#endif

// Constant for some arguments.
constexpr int a1(bool b) { return b ? 1 : g(); }
constexpr int a2(bool b) { return b && g(); }
constexpr int a3(int (*p)()) { return p(); }
constexpr int a4(int x) { return sizeof(g()) + x; }
constexpr int a5(int x) { return x ? x * a5(x - 1) : 1; }
constexpr bool a6(V a, V b) { return a.same(b) || a == b; }
constexpr long a7(long x) { return __builtin_expect(x, 1); }
constexpr int seven() { return 7; }
static_assert(a1(true) == 1 && !a2(false) && a4(1) == 5 && a5(5) == 120 && a6(V{2}, V{2}), "");

// Template instances stop being constexpr.
template <class T> struct A {
  T m;
  constexpr T h() const { return m + g(); }
  constexpr T k() const { return m; }
};
template <class T> constexpr T tf(T t) { return t * 10 + g(); }
constexpr A<int> ca{4};
static_assert(ca.k() == 4, "");
#ifdef ERRORS
static_assert(ca.h() == 5, "");
// CHECK: constexpr-return-values.cpp([[@LINE-1]],21): error 28: expression must have a constant value
constexpr int bad = tf(3);
// CHECK: constexpr-return-values.cpp([[@LINE-1]],20): error 28: expression must have a constant value
#endif

int main() {
  A<int> a{1};
  int r1 = a.h();
  int r2 = tf(2);
  int r3 = tf(1L);
  int r4 = a1(false) + a2(true) + a6(V{3}, V{1}) + a3(seven) + (int)a7(5);
  printf("%d %d %d %d %d %d\n", r1, r2, r3, r4, ca.h(), calls);
  return 0;
}
