/*
 * Defines what the header declares for S, M, C and the free functions, then explicitly
 * instantiates the templates so that another unit can link to them. A template's mangled name
 * encodes the expression in its decltype and not its body, so that expression must stay the same
 * as in the header. Some bodies return a different value of the same type.
 */
#include "cast-operator-and-member-call-operands.h"
int S::g() const { return m + 1; }
S S::operator+(const S& o) const { return S(m + o.m); }
S S::operator-() const { return S(-m); }
int S::operator()(int k) const { return m * k; }
S::operator int() const { return m + 100; }
int S::operator[](int k) const { return m - k; }
S operator*(const S& a, const S& b) { return S(a.m * b.m); }
int fn(int x) { return x + 30; }
template <class T> auto c1(T t) -> decltype(const_cast<S&>(t).g()) { return const_cast<S&>(t).g(); }
template <class T> auto c2(T t) -> decltype(static_cast<const S&>(t).g()) { return static_cast<const S&>(t).g(); }
template <class T> auto c3(T t) -> decltype(((const S&)t).g()) { return ((const S&)t).g(); }
template <class T> auto c4(T t) -> decltype(S(t).g()) { return S(t).g(); }
template <class T> auto c5(T t) -> decltype(S{t}.g()) { return S{t}.g(); }
template <class T> auto b1(T t) -> decltype(S{1}.g() + t) { return S{1}.g() + t; }
template <class T> auto b2(T t) -> decltype(S{}.g() + t) { return S{}.g() + t; }
// The two-argument constructor multiplies, so m is 6, g() gives 7 and t = 1 returns 8.
template <class T> auto b3(T t) -> decltype(S{2, 3}.g() + t) { return S{2, 3}.g() + t; }
// The type comes from member a but the value from b, so t = 1 returns 3.
template <class T> auto b4(T t) -> decltype(A{1, 2}.a + t) { return A{1, 2}.b + t; }
template <class T> auto b5(T t) -> decltype(I<3>{}.g() + t) { return I<3>{}.g() + t; }
template <int N> auto b6() -> decltype(S{N}.m) { return S{N}.m; }
template <class T> auto o1(T t) -> decltype(t.operator+(t).m) { return t.operator+(t).m; }
template <class T> auto o2(T t) -> decltype(t.operator-()) { return t.operator-(); }
template <class T> auto o3(T t) -> decltype(t.operator()(1)) { return t.operator()(7); }
template <class T> auto o4(T t) -> decltype(t.operator int()) { return t.operator int(); }
template <class T> auto o5(T t) -> decltype(operator*(t, t)) { return operator*(t, t); }
template <class T> auto o6(T* t) -> decltype(t->operator+(*t)) { return t->operator+(*t); }
template <class T> auto o7(T t) -> decltype(t.operator[](1)) { return t.operator[](1); }
// With no target type to choose by, this address resolves only while S has a single operator().
template <class T> auto o8(T t) -> decltype(&T::operator()) { return &T::operator(); }
// The argument enlarges the block: for a 4-byte int and t = 4 it asks for 8 bytes, which the
// caller must release.
template <class T> auto o9(T t) -> decltype(operator new(sizeof(T))) { return operator new(sizeof(T) + t); }
template <class T> auto p1(T t) -> decltype((&fn)(t)) { return (&fn)(t); }
int M::g(int k) const { return m + k; }
int M::h(int k) const { return m * k; }
int M::h(long k) const { return m - static_cast<int>(k); }
template <class T> auto M::m1(T t) -> decltype(g(t)) { return g(t); }
// The type of t picks the overload: with m = 10 and t = 3, int multiplies to 30 and long subtracts
// to 7.
template <class T> auto M::m2(T t) -> decltype(h(t)) { return h(t); }
template <class T> auto M::m3(T t) -> decltype(g(t) + m) { return g(t) + m; }
template <class T> auto M::m4(T t) -> decltype(M::g(t)) { return M::g(t) * 2; }
template <class U> int C<U>::g(int k) const { return u + k; }
template <class U> template <class T> auto C<U>::n1(T t) -> decltype(g(t)) { return g(t) + 1; }
template int c1(S);
template int c2(S);
template int c3(S);
template int c4(int);
template int c5(int);
template int b1(int);
// An int plus a long is a long, and the written return type must match what the decltype yields.
template long b2(long);
template int b3(int);
template int b4(int);
template int b5(int);
template int b6<4>();
template int o1(S);
template S o2(S);
template int o3(S);
template int o4(S);
template S o5(S);
template S o6(S*);
template int o7(S);
template int (S::*o8(S))(int) const;
template void* o9(int);
template int p1(int);
template int M::m1(int);
template int M::m2(int);
template int M::m2(long);
template int M::m3(int);
template int M::m4(int);
template struct C<int>;
// Instantiating the class does not instantiate its member templates, so n1 needs its own line.
template int C<int>::n1(int);
