// Functions whose return statements give their return type (C++14):
// "auto", "auto *", "auto &", "const auto *", "decltype(auto)"; several
// returns that agree, recursion after the first return, a body without a
// return (void), members defined in and out of the class, conversion
// functions, templates deduced per instance, redeclarations that keep the
// placeholder. Refused: returns that disagree (2706), a placeholder void
// cannot stand for (1602), a braced list (2525), a use before the type is
// known (2707), a virtual function (2708), a redeclaration without the
// placeholder (312), "decltype(auto)" as a component (2701). The same
// table as g++ -std=c++14 -fsyntax-only (each refused form is refused
// there too). C++11 has no such function (1981).
// RUN: %korvoyorcf -Xc=cp+bool --c++14 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck --implicit-check-not=error --implicit-check-not=warning %s < %t
// RUN: printf 'auto f(int v) { return v * 2; }\n' > %t.cpp
// RUN: not %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %t.cpp 2>&1 | FileCheck --check-prefix=CXX11 %s
// CXX11: error 1981: "auto" function requires a trailing return type

template <class T, class U> struct same { static const bool v = false; };
template <class T> struct same<T, T> { static const bool v = true; };

auto a1(int v) { return v * 2; }
static_assert(same<decltype(a1(1)), int>::v, "");
auto a2(bool b) { if (b) return 1.5; return 2.0; }
static_assert(same<decltype(a2(true)), double>::v, "");
auto a3() { }
auto a4() { return; }
decltype(auto) a5() { return; }
static_assert(same<decltype(a3()), void>::v && same<decltype(a4()), void>::v && same<decltype(a5()), void>::v, "");
auto a6(int n) { if (n <= 1) return 1; return n * a6(n - 1); }
int g;
const int cg = 1;
auto &a7() { return g; }
static_assert(same<decltype(a7()), int &>::v, "");
decltype(auto) a8() { return (g); }
static_assert(same<decltype(a8()), int &>::v, "");
decltype(auto) a9() { return g; }
static_assert(same<decltype(a9()), int>::v, "");
const auto *a10() { return &g; }
static_assert(same<decltype(a10()), const int *>::v, "");
auto a11() { return cg; }
static_assert(same<decltype(a11()), int>::v, "");
auto &&a12() { return g; }
static_assert(same<decltype(a12()), int &>::v, "");
auto a13();
auto a13() { return 'c'; }
auto a13();
static_assert(same<decltype(a13()), char>::v, "");
auto a14() { for (;;) { } }
auto a15() { static int arr[2]; return arr; }
static_assert(same<decltype(a15()), int *>::v, "");
struct A16 {
  int v;
  auto get() const { return v; }
  auto twice();
  static auto k() { return 2u; }
  operator auto() { return 1L; }
  friend auto fr(A16 a) { return a.v; }
};
auto A16::twice() { return v * 2; }
static_assert(same<decltype(A16().twice()), int>::v && same<decltype(A16::k()), unsigned>::v, "");
long a16_conversion = A16();
template <class T> auto a17(T t) { if (t) return t; return T(); }
static_assert(same<decltype(a17(1.5)), double>::v && same<decltype(a17('x')), char>::v, "");
template <class T> auto a18(T t) { if (t) return t; return 0; }
template <class T> struct A19 { T t; auto get() { return t; } template <class U> decltype(auto) mul(U u) { return t * u; } };
static_assert(same<decltype(A19<short>().get()), short>::v, "");
static_assert(same<decltype(A19<short>().mul(1.0f)), float>::v, "");
auto a20() { return 1.0; }
decltype(a20()) a20_value;
double (*a20_pointer)() = a20;
auto a21() { auto l = []() -> int { return 1; }; auto m = [] { return 'c'; }; return 2.5 + l() + m(); }
static_assert(same<decltype(a21()), double>::v, "");

namespace r1 { auto f(bool b) { if (b) return 1; return 2L; } }
// CHECK: deduced-return-types.cpp([[@LINE-1]],56): error 2706: deduced return type "long" conflicts with previously deduced type "int"
namespace r2 { auto f(int n) { if (n) return; return 1; } }
// CHECK: deduced-return-types.cpp([[@LINE-1]],53): error 2706: deduced return type "int" conflicts with previously deduced type "void"
namespace r3 { auto *f() { return; } }
// CHECK: deduced-return-types.cpp([[@LINE-1]],27): error 1602: cannot deduce "auto" type
namespace r4 { auto &f() { } }
// CHECK: deduced-return-types.cpp([[@LINE-1]],27): error 1602: cannot deduce "auto" type
namespace r5 { auto *f() { return 1; } }
// CHECK: deduced-return-types.cpp([[@LINE-1]],34): error 1602: cannot deduce "auto" type
namespace r6 { auto f() { return {1}; } }
// CHECK: deduced-return-types.cpp([[@LINE-1]],33): error 2525: a brace-enclosed list does not provide a return type for this lambda
namespace r7 { auto f(); int g() { return f(); } }
// CHECK: deduced-return-types.cpp([[@LINE-1]],42): error 2707: cannot deduce the return type of function "r7::f()" (declared at line [[@LINE-1]]); it has not been defined
namespace r8 { auto f(int n) { if (n) return f(n - 1) + 1; return 0; } }
// CHECK: deduced-return-types.cpp([[@LINE-1]],45): error 2707: cannot deduce the return type of function "r8::f(int)" (declared at line [[@LINE-1]]); it has not been defined
namespace r9 { struct S { auto g(); int h() { return g(); } }; auto S::g() { return 1; } }
// CHECK: deduced-return-types.cpp([[@LINE-1]],53): error 2707: cannot deduce the return type of function "r9::S::g()" (declared at line [[@LINE-1]]); it has not been defined
namespace r10 { auto f(); auto p = &f; }
// CHECK: deduced-return-types.cpp([[@LINE-1]],36): error 2707: cannot deduce the return type of function "r10::f()" (declared at line [[@LINE-1]]); it has not been defined
namespace r11 { struct S { virtual auto f() { return 1; } }; }
// CHECK: deduced-return-types.cpp([[@LINE-1]],40): error 2708: a virtual function cannot have a deduced return type
namespace r12 { auto f() { return 1; } int f(); }
// CHECK: deduced-return-types.cpp([[@LINE-1]],43): error 312: cannot overload functions distinguished by return type alone
namespace r13 { int f(); auto f() { return 1; } }
// CHECK: deduced-return-types.cpp([[@LINE-1]],30): error 312: cannot overload functions distinguished by return type alone
namespace r14 { decltype(auto) *f() { static int i; return &i; } }
// CHECK: deduced-return-types.cpp([[@LINE-1]],16): error 2701: "decltype(auto)" must be a placeholder for the complete type of the variable (not for a component of that type)
namespace r15 { template <class T> auto f(T t) { if (t) return t; return 1.0; } void u() { f(1); } }
// CHECK: deduced-return-types.cpp([[@LINE-1]],73): error 2706: deduced return type "double" conflicts with previously deduced type "int"
namespace r16 { template <class T> auto f(T t); void u() { f(1); } template <class T> auto f(T t) { return t; } }
// CHECK: deduced-return-types.cpp([[@LINE-1]],59): error 2707: cannot deduce the return type of function "r16::f(int)" (declared at line [[@LINE-1]]); it has not been defined
