/*
 * Defines the header's variables, functions and templates, and explicitly instantiates the
 * templates so that these instances exist for other units to link against. A template definition
 * has to repeat the header's decltype operand, or it would declare a separate overload and leave
 * the header's one without a body.
 */
#include "decltype-entity-operands.h"
int gv = 10;
int n::nv = 20;
int S::sm = 30;
int S::f(int x) { return x + 40; }
int g(int x) { return x + 50; }
template <class T> auto v1(T t) -> decltype(t, gv) { return gv; }
template <class T> auto v2(T t) -> decltype(t + sv) { return t + sv; }
template <class T> auto v3(T t) -> decltype(t + n::nv) { return t + n::nv; }
template <class T> auto v4(T t) -> decltype(t + n::e1) { return t + n::e1; }
template <class T> auto v5(T t) -> decltype(t + S::sm) { return t + S::sm; }
template <class T> auto v6(T t) -> decltype(t + S::k) { return t + S::k; }
template <class T> auto v7(T t) -> decltype(t + &gv) { return t + &gv; }
template <class T> auto v8(T t) -> decltype(t, g) { return g; }
template <class T> auto v9(T t) -> decltype(t, &S::f) { return &S::f; }
template <class T> auto v10(T t) -> decltype(t, EC::x) { return EC::x; }
template <class T> auto v11(T t) -> decltype(t, &S::sm) { return &S::sm; }
template <class T> auto v12(T t) -> decltype(t + n::E::e1) { return t + n::E::e1; }
template <class T> auto v13(T t) -> decltype(t + sizeof(gv)) { return t + sizeof(gv); }
// A comma expression ending in gv is an lvalue, so the result is int& and refers to gv itself.
template int& v1(int);
template int v2(int);
template long v3(long);
template int v4(int);
template int v5(int);
template int v6(int);
template int* v7(int);
template auto v8(char t) -> decltype(t, g);
// f is a static member, so &S::f is an ordinary function pointer, not a pointer to member.
template int (*v9(int))(int);
template EC v10(int);
template int* v11(int);
template int v12(int);
// Matches only where size_t is unsigned int, as on a 32-bit target.
template unsigned v13(unsigned);
