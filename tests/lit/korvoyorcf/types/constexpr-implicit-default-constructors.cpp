// An implicitly declared default constructor is constexpr when every member
// is initialized by a constant (default member initializers, bases and
// members of such classes): value-initialized or braced objects of the class
// are constants. A member left without an initializer, or one initialized by
// a call of a function that is not constexpr, makes it no constant; the
// cross g++ -std=c++11 reports the same two assertions.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck %s
struct nsdmi { int x = 5; };
constexpr nsdmi n{};
static_assert(n.x == 5, "");
static_assert(nsdmi{}.x == 5, "");
static_assert(nsdmi().x == 5, "");
struct Base { int b = 1; };
struct Derived : Base { int d = 4; };
static_assert(Derived().b + Derived().d == 5, "");
struct Inner { int i = 7; };
struct Outer { Inner in; int o = 1; };
static_assert(Outer().in.i == 7, "");

struct Uninitialized { int a; int b = 2; };
static_assert(Uninitialized().b == 2, "");
// CHECK-NOT: error
// CHECK: ([[@LINE-2]],{{[0-9]+}}): error: expression must have a constant value
int g();
struct FromCall { int a = g(); };
static_assert(FromCall().a == 2, "");
// CHECK-NEXT: static_assert(Uninitialized
// CHECK: ([[@LINE-2]],{{[0-9]+}}): error: expression must have a constant value
// CHECK-NOT: error
