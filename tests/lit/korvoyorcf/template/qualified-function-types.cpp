// Function types with cv-qualifiers ("R(T) const", as std's
// _Reference_wrapper_base specializes on) name types in template arguments
// and typedefs, and partial specializations tell them apart; a declared
// function or a pointer to one may not have them. The static assertions
// hold under g++ too.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen -DBAD %s 2>&1 | FileCheck %s
template <class T> struct W { enum { v = 0 }; };
template <class R, class A> struct W<R(A)> { enum { v = 1 }; };
template <class R, class A> struct W<R(A) const> { enum { v = 2 }; };
template <class R, class A> struct W<R(A) volatile> { enum { v = 3 }; };
template <class R, class A> struct W<R(A) const volatile> { enum { v = 4 }; };
static_assert(W<int(int)>::v == 1, "plain");
static_assert(W<int(int) const>::v == 2, "const");
static_assert(W<int(char) volatile>::v == 3, "volatile");
static_assert(W<void(int) const volatile>::v == 4, "cv");
static_assert(W<int>::v == 0, "none");
typedef int F(int) const;
static_assert(W<F>::v == 2, "typedef");
struct S { F f; };
int S::f(int) const { return 1; }
#ifdef BAD
int f(int) const;
// CHECK: ([[@LINE-1]],11): error 1769: a type qualifier is not allowed on a nonmember function
void (*p)() const;
// CHECK: ([[@LINE-1]],12): error 1769: a type qualifier is not allowed on a nonmember function
#endif
