/*
 * Defines the header's objects, functions and templates, and instantiates them for other units to
 * link against. Many parameter types come from decltype of an expression that is never evaluated:
 * C<int>() and S() there create no object, and only the type reaches the signature. Bodies that
 * read gs, gp or S::sm do so separately, at run time.
 */
#include "member-access-operands.h"
// self points back at gs, so gs.self->m is gs.m, here 10.
S gs = {10, {1, 2, 3}, &gs};
S *gp = &gs;
int S::sm = 20;
int S::g() const { return m + 1; }
int fn(int x) { return x + 30; }
template <class T> int a1(T t, decltype(C<int>().v) x) { return t + x; }
template <class T> int a2(T t, decltype(S().m) x) { return t + x; }
template <class T> int a3(T t, decltype(gs.m) x) { return t + x + gs.m; }
template <class T> int a4(T t, decltype(gp->m) x) { return t + x + gp->m; }
// The inner parentheses make the operand an lvalue expression, so x is int& and the increment
// reaches the caller: with n = 4, a5(1, n) returns 6 and leaves n at 5.
template <class T> int a5(T t, decltype((gs.m)) x) { return t + ++x; }
template <class T> int a6(T t, decltype(S().m + 1) x) { return t + x; }
template <class T> int a7(T t, decltype(gs.sm) x) { return t + x; }
template <class T> int a8(T t, decltype(fn(gs.m)) x) { return t + x; }
template <class T> int a9(T t, decltype(sizeof(gs.m)) x) { return t + x; }
template <class T> int a10(T t, decltype(&gs.m) x) { return t + *x; }
// A subscript is an lvalue, so x is int& without extra parentheses, unlike the plain member access
// gs.m.
template <class T> int a11(T t, decltype(gs.a[1]) x) { return t + x; }
template <class T> int a12(T t, decltype(gs.self->m) x) { return t + x; }
template <class T> int a13(T t, decltype(gs.m ? 1 : 2) x) { return t + x; }
template <class T> int a14(T t, decltype((long)gs.m) x) { return t + x; }
template <class T> auto a15(T t) -> decltype(gs.m + t) { return gs.m + t; }
template <class T> decltype(C<T>().v) a16(T t, decltype(gs.m) x) { return t + x; }
// gs.g() is 10 + 1, so c1(5) gives 16.
template <class T> auto c1(T t) -> decltype(gs.g() + t) { return gs.g() + t; }
template <class T> auto c2(T t) -> decltype(gs.self->g() * t) { return gs.self->g() * t; }
template <class T> int c3(T t, decltype((gp + 0)->m) x) { return t + x; }
// t counts whole S objects from gp, which points at the single gs, so 0 is the only t whose m can
// be read.
template <class T> auto c4(T t) -> decltype((t + gp)->m) { return (t + gp)->m; }
template <class T> int b1(T t, decltype(S().g()) x) { return t + x; }
template <class T> int b2(T t, decltype(S::sm) x) { return t + x + S::sm; }
template <class T> int D<T>::q(decltype(C<int>().v) x) { return x + 1; }
template <class T> template <class U> int D<T>::r(U u, decltype(C<int>().v) x) { return u + x; }
template int a1(int, int);
template int a2(int, int);
template int a3(int, int);
template int a4(int, int);
template int a5(int, int &);
template int a6(int, int);
template int a7(int, int);
template int a8(int, int);
template int a9(int, unsigned);
template int a10(int, int *);
template int a11(int, int &);
template int a12(int, int);
template int a13(int, int);
template int a14(int, long);
template int a15(int);
template long a16(long, int);
template int c1(int);
template long c2(long);
template int c3(int, int);
template int c4(int);
template int b1(int, int);
template int b2(int, int);
template struct D<int>;
// Instantiating D<int> covers q but not the member template r, which needs its own line.
template int D<int>::r(char, int);
