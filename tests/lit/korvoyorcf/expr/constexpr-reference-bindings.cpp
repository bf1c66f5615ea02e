// A constexpr call whose reference parameter binds a temporary ("f(1)" for
// a "const int&") and, in C++14, a local reference bound to a parameter or
// local are constants (they were a false 2563). Writes through the referred
// variable are seen by the reference. Every assertion holds for g++ too.
// RUN: %korvoyorcf -Xc=cp --c++11 -DCXX11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --allow-empty --implicit-check-not=error --implicit-check-not=warning --implicit-check-not=available
// RUN: %korvoyorcf -Xc=cp --c++14 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --allow-empty --implicit-check-not=error --implicit-check-not=warning --implicit-check-not=available
constexpr int id(const int &n) { return n; }
static_assert(id(1) == 1, "");
constexpr int twice(const int &n) { return n * 2; }
static_assert(twice(21) == 42 && twice(id(3)) == 6, "");
int bound[twice(2)];
static_assert(sizeof(bound) == 4 * sizeof(int), "");
template <int N> struct T { static const int v = N; };
static_assert(T<twice(3)>::v == 6, "");
constexpr const int &larger(const int &a, const int &b) { return a < b ? b : a; }
static_assert(larger(3, 4) == 4 && larger(9, 2) == 9, "");
struct S { int a; int b; };
constexpr int sum_of(const S &s) { return s.a + s.b; }
static_assert(sum_of(S{1, 2}) == 3, "");
#ifndef CXX11
constexpr int local_ref(int n) { const int &r = n; return r + 1; }
static_assert(local_ref(1) == 2, "");
constexpr int sees_write(int n) { const int &r = n; n = 7; return r; }
static_assert(sees_write(1) == 7, "");
constexpr int sees_local(int n) { int k = n; const int &r = k; k += 3; return r; }
static_assert(sees_local(1) == 4, "");
constexpr int member_ref(int n) { S s{n, 2}; const S &r = s; return r.a + r.b; }
static_assert(member_ref(1) == 3, "");
constexpr int temporaries(int n) { int k = n; return id(k) + id(k + 1) + id(5); }
static_assert(temporaries(1) == 8, "");
#endif
