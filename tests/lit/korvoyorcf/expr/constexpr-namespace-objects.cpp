// Namespace-scope objects in constant expressions: a constant expression
// reads const integral and enumeration variables, constexpr objects and
// references to them; a const aggregate or class object that is not
// constexpr is an ordinary object even with a constant initializer. g++
// -std=c++11 -pedantic-errors -fsyntax-only rejects the same lines, and one
// more: the const double, whose value this compiler's GNU C++ mode (the
// default with -Xc=cp) lets constant expressions read.
// (Run-time uses: corpus cxx_const_aggregates_at_run_time.cpp.)
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
struct P { int a, b; };
struct Q { constexpr Q(int v) : v(v) {} int v; };
enum E { e0, e1 };
const P p = {1, 2};
const int arr[3] = {1, 2, 3};
constexpr P cp = {3, 4};
constexpr int carr[2] = {5, 6};
const int k = 5;
const E ke = e1;
const double d = 1.5;
const Q q(7);
constexpr Q cq(8);
constexpr const P& rp = p;
constexpr const P& rcp = cp;
struct S {
  static const P sp;
  static constexpr P scp = {8, 9};
};
const P S::sp = {1, 1};
static_assert(cp.b + carr[1] + k + ke + rcp.a + S::scp.b + cq.v == 36, "");
static_assert(d > 1, "");  // g++ rejects
static_assert(p.a == 1, "");
// CHECK: ([[@LINE-1]],14): error 28: expression must have a constant value
static_assert(arr[1] == 2, "");
// CHECK: ([[@LINE-1]],14): error 28: expression must have a constant value
static_assert(q.v == 7, "");
// CHECK: ([[@LINE-1]],14): error 28: expression must have a constant value
static_assert(rp.a == 1, "");
// CHECK: ([[@LINE-1]],14): error 28: expression must have a constant value
static_assert(S::sp.a == 1, "");
// CHECK: ([[@LINE-1]],14): error 28: expression must have a constant value
int a1[p.b];
// CHECK: ([[@LINE-1]],7): error 28: expression must have a constant value
int a2[arr[2]];
// CHECK: ([[@LINE-1]],7): error 28: expression must have a constant value
template <int N> struct Int { static const int value = N; };
Int<carr[0]> fine;
Int<arr[0]> wrong;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 28: expression must have a constant value
int f(int n) {
  switch (n) {
    case p.a: return 1;
    // CHECK: ([[@LINE-1]],9): error 28: expression must have a constant value
    case carr[0]: return 2;
    case cq.v: return 3;
  }
  return 0;
}
