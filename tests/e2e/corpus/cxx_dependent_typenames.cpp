// "typename" naming members of classes that depend on a template's
// parameters: in function template signatures (a deduction that makes no
// such member drops the template from the overloads instead of failing),
// in alias templates (also a member alias template through "template"),
// and an alias template used in a function template's signature; pointers
// to members of a class that is a template parameter, deduced from the
// call and matched by a partial specialization.
#include <stdio.h>
struct vec { typedef double value_type; value_type v; };
template <class C> typename C::value_type get(const C& c) { return c.v; }
int get(int t) { return t * 10; }
template <class C> using value_of = typename C::value_type;
template <class C> value_of<C> first(const C& c) { return c.v + 1; }
template <bool> struct pick { template <class A, class B> using type = A; };
template <> struct pick<false> { template <class A, class B> using type = B; };
template <bool C, class A, class B> using cond = typename pick<C>::template type<A, B>;
template <class T> struct E { typedef T type; typedef T* pointer; };
template <class T> typename E<T>::type twice(T t) { return t + t; }
template <class T> int deref(typename E<T>::pointer p, T) { return (int)*p; }
template <class T, class C> T get_member(const C& c, T C::*p) { return c.*p; }
template <class R, class C> R call(C& c, R (C::*f)()) { return (c.*f)(); }
template <class T> struct is_mp { static const int value = 0; };
template <class T, class C> struct is_mp<T C::*> { static const int value = 1; };
struct S { int a; double b; int f() { return a * 2; } };
int main() {
  S s = {3, 1.5};
  printf("%d %g %d %d %d\n", get_member(s, &S::a), get_member(s, &S::b), call(s, &S::f), is_mp<int S::*>::value,
         is_mp<int*>::value);
  vec v = {2.5};
  cond<true, int, double> i = 7;
  cond<false, int, double> d = 1.5;
  int k = 9;
  printf("%g %d %g %d %d %g %d %d\n", get(v), get(3), first(v), (int)sizeof(value_of<vec>), i, d, twice(21),
         deref(&k, 0));
  return 0;
}
