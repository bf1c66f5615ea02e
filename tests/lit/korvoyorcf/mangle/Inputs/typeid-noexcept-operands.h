/*
 * Declares templates whose return types are taken from typeid, noexcept and pointers to members of
 * S. <typeinfo> has to come before the first typeid, which is ill-formed without it.
 */
#include <typeinfo>
struct S {
  int m;
  int f() const { return m + 1; }
};
template <class T> auto t1(T t) -> decltype(typeid(T));
template <class T> auto t2(T t) -> decltype(typeid(t));
template <class T> auto t3(T t) -> decltype(typeid(t).name());
template <class T> auto x1(T t) -> decltype(noexcept(t));
template <class T> auto x2(T t) -> decltype(noexcept(t + 1) + t);
template <class T> auto m1(T t) -> decltype(t.*(&S::m));
template <class T> auto m2(T* t) -> decltype((t->*(&S::f))());
template <class T> struct H {
  template <class U> auto h(U u) -> decltype(typeid(T) == typeid(u));
};
