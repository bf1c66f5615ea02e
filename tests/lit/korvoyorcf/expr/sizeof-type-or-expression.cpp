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
