// "sizeof (T(...))" and "alignof (T(...))" read a type-id only when the
// parentheses hold an abstract declarator; a name inside makes them a
// functional cast (an expression).
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen --display_error_number %s > %t.out 2>&1
// RUN: FileCheck %s < %t.out
struct S { char c[3]; S(int); };
struct Big { char c[40]; };
Big f(int);
int x;
namespace N { Big g(int); }
static_assert(sizeof(S(f(1).c[0])) == 3, "cast of a call");
static_assert(sizeof(S(x)) == 3, "cast of a variable");
static_assert(sizeof(S(N::g(2).c[1])) == 3, "cast of a qualified call");
static_assert(sizeof(int(x)) == 4, "int cast");
static_assert(sizeof(S(*)(int)) == 4, "function pointer type");
static_assert(alignof(S(*)(Big)) == 4, "alignof a type");
// A function type is still a type (GNU: with a warning).
// CHECK: (19,{{[0-9]+}}): warning 56: operand of sizeof may not be a function
unsigned n = sizeof(S(int));
// CHECK-NOT: error
// An operator after the closing parenthesis does not make "(H(h))" a cast
// to a function type with a parameter named h: the name makes it an
// expression there too, in templates and for noexcept and decltype alike.
template <class T> T&& declval() noexcept;
struct H { char c[3]; H(int); H(const H&); operator int() const { return 1; } };
struct G { char c[7]; };
struct K { char c[5]; K(G); };
G gv;
static_assert(sizeof(S(x)) + 1 == 4, "cast of a variable, then +");
static_assert(sizeof(K(gv)) * 2 == 10, "cast of a class object, then *");
static_assert(noexcept(H(x)) || true, "noexcept, then ||");
static_assert(sizeof(decltype(K(gv))) - 1 == 4, "decltype, then -");
int plain = (H(x)) + 1;
template <class T> struct Q {
  static const int a = sizeof(T(declval<T&>())) + 1;
  static const bool n = noexcept(T(declval<T&>())) && true;
};
static_assert(Q<H>::a == 4 && !Q<H>::n, "dependent casts");
template <class T> int cast_twice(T v) { return sizeof(T(v)) + (T(v)) - 1; }
int twice = cast_twice(H(2));
unsigned m = sizeof(S(int)) + 1;
