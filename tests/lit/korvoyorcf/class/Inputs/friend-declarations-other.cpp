#include "friend-declarations.h"
int A::k(int x) { return x + 1; }
template <class T> auto f(T t) -> decltype(A::k(t)) { return A::k(t); }
auto g(int t) -> decltype(A::k(t)) { return A::k(t) + 100; }
// With x = 1 the sum is 20 + 6 + 0 = 26: the first two calls use A::k, while m uses S::k.
A::I h(A::I x) { return inside(x, (A*)0) + unqualified(x, (A*)0) + S().m(x); }
template <class U> auto thrown(U u) -> decltype(throw u, 1) { return u ? 2 : 3; }
template int f(int);
template int f(char);
template int thrown(int);
template int thrown(long);
