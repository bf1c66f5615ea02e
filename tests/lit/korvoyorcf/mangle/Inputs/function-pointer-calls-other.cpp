/*
 * Defines the two target functions and the member templates of ByPointer, then instantiates them
 * over those functions.
 */
#include "function-pointer-calls.h"
int ns::inc(int x) { return x + 1; }
int twice(int x) { return 2 * x; }
template <int (*F)(int)> template <class T> auto ByPointer<F>::call(T t) -> decltype(F(t)) { return F(t); }
template <int (*F)(int)> template <class T> auto ByPointer<F>::sum(T t) -> decltype(t + F(1)) { return t + F(1); }
template <int (*F)(int)> template <class T> auto ByPointer<F>::deref(T t) -> decltype((*F)(t)) { return (*F)(t); }
template int ByPointer<ns::inc>::call(int);
// T is long but F takes int, so t is converted: call(5L) gives 10.
template int ByPointer<twice>::call(long);
// sum(5) is 5 + inc(1) = 7.
template int ByPointer<ns::inc>::sum(int);
template int ByPointer<twice>::deref(int);
