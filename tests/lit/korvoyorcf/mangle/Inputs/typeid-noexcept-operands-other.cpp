/*
 * Defines templates over typeid, noexcept and pointers to members, and instantiates them for other
 * units to link against.
 */
#include "typeid-noexcept-operands.h"
// typeid yields an lvalue, so the result is a reference to a const std::type_info, which cannot be
// copied.
template <class T> auto t1(T t) -> decltype(typeid(T)) { return typeid(T); }
template <class T> auto t2(T t) -> decltype(typeid(t)) { return typeid(t); }
template <class T> auto t3(T t) -> decltype(typeid(t).name()) { return typeid(t).name(); }
template <class T> auto x1(T t) -> decltype(noexcept(t)) { return noexcept(t); }
// Adding to an int cannot throw, so noexcept gives true, which promotes to 1: x2(4) is 5.
template <class T> auto x2(T t) -> decltype(noexcept(t + 1) + t) { return noexcept(t + 1) + t; }
template <class T> auto m1(T t) -> decltype(t.*(&S::m)) { return t.*(&S::m); }
template <class T> auto m2(T* t) -> decltype((t->*(&S::f))()) { return (t->*(&S::f))(); }
template <class T> template <class U> auto H<T>::h(U u) -> decltype(typeid(T) == typeid(u)) {
  return typeid(T) == typeid(u);
}
template auto t1(int t) -> decltype(typeid(int));
template auto t2(long t) -> decltype(typeid(t));
template auto t3(char t) -> decltype(typeid(t).name());
template bool x1(int);
template int x2(int);
template int& m1(S);
template int m2(S*);
template bool H<int>::h(int);
// Compares int with char and so returns false, where the int instance returns true.
template bool H<int>::h(char);
