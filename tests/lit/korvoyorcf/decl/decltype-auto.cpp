// C++14 "decltype(auto)": a variable takes the decltype of its initializer
// (a reference for a parenthesized name, the declared type of a name or
// member, constexpr adds const); errors for a placeholder that is part of
// the type (2701), no initializer (2703), a braced list or no type (2704),
// places with no initializer to take a type from (2702: a parameter, a
// non-static data member), two types in one declaration (1609) and a
// second auto (85). A non-static data member declared "auto" is 1613 (it
// was taken with the placeholder as its type: an internal error in code
// generation). Before C++14 "decltype(auto)" is the decltype of an
// expression, as it was.
// RUN: %korvoyorcf -Xc=cp+bool --c++14 --display_error_number --diag_suppress=178 --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not=warning --implicit-check-not=error
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t11 2>&1 || true
// RUN: FileCheck %s --check-prefix=CXX11 < %t11
template <class X, class Y> struct same { static const bool value = false; };
template <class X> struct same<X, X> { static const bool value = true; };
int x = 1;
int& rx = x;
struct S { int m; } s = {4};
const int ci = 3;
decltype(auto) a = x;
// CXX11: ([[@LINE-1]],9): error 29: expected an expression
decltype(auto) b = (x);
decltype(auto) c = rx;
decltype(auto) d = x + 1;
decltype(auto) e = s.m;
decltype(auto) f = (s.m);
decltype(auto) g = ci;
constexpr decltype(auto) h = 3;
static_assert(same<decltype(a), int>::value && same<decltype(b), int&>::value, "");
static_assert(same<decltype(c), int&>::value && same<decltype(d), int>::value, "");
static_assert(same<decltype(e), int>::value && same<decltype(f), int&>::value, "");
static_assert(same<decltype(g), const int>::value && same<decltype(h), const int>::value && h == 3, "");
int use() {
  decltype(auto) l = (x);
  l = 5;
  return l;
}
decltype(auto) one = x, two = ci;
// CHECK: ([[@LINE-1]],30): error 1609: "auto" type is "const int" for this entity, but was previously implied to be "int"
decltype(auto)* p = &x;
// CHECK: ([[@LINE-1]],0): error 2701: "decltype(auto)" must be a placeholder for the complete type of the variable (not for a component of that type)
const decltype(auto) q = x;
// CHECK: ([[@LINE-1]],6): error 2701
decltype(auto) z;
// CHECK: ([[@LINE-1]],15): error 2703: cannot deduce "decltype(auto)" (initializer required)
decltype(auto) w = {1};
// CHECK: ([[@LINE-1]],19): error 2704: cannot deduce "decltype(auto)" type
decltype(auto) y = x, y2 = 2.0;
// CHECK: ([[@LINE-1]],27): error 1609: "auto" type is "double" for this entity, but was previously implied to be "int"
decltype(auto) auto two_autos = x;
// CHECK: ([[@LINE-1]],15): error 85: invalid combination of type specifiers
void param(decltype(auto) v);
// CHECK: ([[@LINE-1]],11): error 2702: decltype(auto) is not allowed here
struct Members {
  decltype(auto) m = 1;
// CHECK: ([[@LINE-1]],2): error 2702: decltype(auto) is not allowed here
  auto n = 1;
// CHECK: ([[@LINE-1]],2): error 1613: "auto" is not allowed here
  static const auto o;
// CHECK: ([[@LINE-1]],20): error 1608: cannot deduce "auto" type (initializer required)
};
