// What a constexpr body may hold. C++11: declarations of no object, empty
// and compound statements and exactly one return (a constructor: no
// return); C++14: anything but goto, asm, try and variables that are
// static, thread_local, uninitialized or of a nonliteral type. One message
// per body, at the statement; the same table as g++ -std=c++11/c++14.
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t.11 2>&1 || true
// RUN: FileCheck --check-prefixes=CHECK,CXX11 --implicit-check-not=error %s < %t.11
// RUN: %korvoyorcf -Xc=cp --c++14 --display_error_number --no_code_gen %s > %t.14 2>&1 || true
// RUN: FileCheck --check-prefix=CHECK --implicit-check-not=error %s < %t.14

// Accepted in both.
constexpr int a1(int n) { return n; }
constexpr int a2(int n) { ; { return n; } }
constexpr int a3(int n) { typedef int T; using U = T; static_assert(sizeof(U) == 4, ""); return n; }
namespace N { constexpr int z = 1; }
constexpr int a4(int n) { using N::z; using namespace N; return n + z; }
struct A { int m; constexpr A(int v) : m(v) { } constexpr A() : m(0) { ; typedef int X; } };
template <class T> constexpr T a5(T n) { return n; }
int a5_use = a5(1) + a5(2L);

// Accepted in C++14 only.
constexpr int b1(int n) { int s = 0; return s + n; }
// CXX11: constexpr-bodies.cpp([[@LINE-1]],26): error 2547: statement may not appear in a constexpr function
constexpr int b2(int n) { if (n) return 1; return 0; }
// CXX11: constexpr-bodies.cpp([[@LINE-1]],26): error 2547: statement may not appear in a constexpr function
constexpr int b3(int n) { int s = 0; for (int i = 0; i < n; ++i) s += i; while (n--) s++; return s; }
// CXX11: constexpr-bodies.cpp([[@LINE-1]],26): error 2547: statement may not appear in a constexpr function
constexpr int b4(int n) { n++; return n; }
// CXX11: constexpr-bodies.cpp([[@LINE-1]],26): error 2547: statement may not appear in a constexpr function
constexpr int b5(int n) { return n; return n + 1; }
// CXX11: constexpr-bodies.cpp([[@LINE-1]],36): error 2546: a constexpr function must contain exactly one return statement
constexpr int b6(int n) { ; switch (n) { case 1: return 1; default: break; } do { } while (0); return 0; }
// CXX11: constexpr-bodies.cpp([[@LINE-1]],28): error 2547: statement may not appear in a constexpr function
struct B { int m; constexpr B(int v) : m(v) { m = 2; } constexpr B() : m(0) { return; } };
// CXX11: constexpr-bodies.cpp([[@LINE-1]],46): error 2548: statement may not appear in a constexpr constructor
// CXX11: constexpr-bodies.cpp([[@LINE-2]],78): error 2548: statement may not appear in a constexpr constructor
template <class T> constexpr T b7(T n) { T s = n; return s; }
// CXX11: constexpr-bodies.cpp([[@LINE-1]],41): error 2547: statement may not appear in a constexpr function
int b7_use = b7(1);
constexpr void b8(int) { }
// CXX11: constexpr-bodies.cpp([[@LINE-1]],15): error 2550: a constexpr function cannot have a nonliteral return type "void"
// CXX11: constexpr-bodies.cpp([[@LINE-2]],25): error 2546: a constexpr function must contain exactly one return statement
int b9() { struct L { constexpr int q(int n) const { for (;;) { } } }; return L().q(1); }
// CXX11: constexpr-bodies.cpp([[@LINE-1]],53): error 2547: statement may not appear in a constexpr function

// Refused in both.
constexpr int c1(int n) { }
// CHECK: constexpr-bodies.cpp([[@LINE-1]],26): error 942: missing return statement at end of non-void function "c1(int)"
constexpr int c2(int n) { if (n) return; return 1; }
// CXX11: constexpr-bodies.cpp([[@LINE-1]],26): error 2547: statement may not appear in a constexpr function
// CHECK: constexpr-bodies.cpp([[@LINE-2]],33): error 118: non-void function "c2(int)" should return a value
constexpr int c3(int n) { goto x; x: return n; }
// CHECK: constexpr-bodies.cpp([[@LINE-1]],26): error 2547: statement may not appear in a constexpr function
constexpr int c4(int n) { static int k = 0; return n; }
// CHECK: constexpr-bodies.cpp([[@LINE-1]],26): error 2547: statement may not appear in a constexpr function
constexpr int c5(int n) { thread_local int k = 0; return n; }
// CHECK: constexpr-bodies.cpp([[@LINE-1]],26): error 2547: statement may not appear in a constexpr function
constexpr int c6(int n) { int k; return n; }
// CHECK: constexpr-bodies.cpp([[@LINE-1]],26): error 2547: statement may not appear in a constexpr function
constexpr int c7(int n) { asm(""); return n; }
// CHECK: constexpr-bodies.cpp([[@LINE-1]],26): error 2547: statement may not appear in a constexpr function
struct NL { NL(); ~NL(); };
constexpr int c8(int n) { NL x; return n; }
// CHECK: constexpr-bodies.cpp([[@LINE-1]],26): error 2547: statement may not appear in a constexpr function
struct C { int m; constexpr C(int v) : m(v) { goto y; y: ; } };
// CHECK: constexpr-bodies.cpp([[@LINE-1]],46): error 2548: statement may not appear in a constexpr constructor
