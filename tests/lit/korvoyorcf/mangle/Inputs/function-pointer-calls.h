/*
 * Declares two functions and class templates that take a function as argument and call it in their
 * return types.
 */
namespace ns { int inc(int x); }
int twice(int x);
template <int (*F)(int)> struct ByPointer {
  template <class T> auto call(T t) -> decltype(F(t));
  template <class T> auto sum(T t) -> decltype(t + F(1));
  template <class T> auto deref(T t) -> decltype((*F)(t));
};
/* The body is here, so a unit using call can instantiate it itself. */
template <int (&F)(int)> struct ByReference {
  template <class T> auto call(T t) -> decltype(F(t)) { return F(t); }
};
