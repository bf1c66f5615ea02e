// Member pointer traits through partial specializations ("M C::*" beside
// "R (C::*)(A...) const": every member function pointer was ambiguous),
// a member pointer as a non-type argument, decltype return types over
// ".*", result_of, and enable_if overloads on is_member_function_pointer,
// is_member_object_pointer and is_function; the cross g++'s C++ library
// headers.
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// CXX_LIBRARY
// EXCEPTIONS
#include <stdio.h>
#include <type_traits>
#include <functional>
#include <string>
#include <vector>
#include <utility>
#include <map>
struct S { int a; std::string s; int f(int x) const { return a + x; } void g() {} static int h() { return 3; } };
template <class T> struct member_traits;
template <class C, class M> struct member_traits<M C::*> { typedef C cls; typedef M type; };
template <class C, class R, class... A> struct member_traits<R (C::*)(A...) const> { typedef C cls; typedef R type; static const int arity = sizeof...(A); };
template <class O, class P> auto member_of(O&& o, P p) -> decltype((std::forward<O>(o).*p)) { return std::forward<O>(o).*p; }
template <class T, T v> struct constant { static constexpr T value = v; };
template <class T, T v> constexpr T constant<T, v>::value;
template <class F, class... A> auto invoke_it(F f, A&&... a) -> typename std::result_of<F(A&&...)>::type { return f(std::forward<A>(a)...); }
template <class T> typename std::enable_if<std::is_member_function_pointer<T>::value, int>::type cat(T) { return 1; }
template <class T> typename std::enable_if<std::is_member_object_pointer<T>::value, int>::type cat(T) { return 2; }
template <class T> typename std::enable_if<std::is_function<typename std::remove_pointer<T>::type>::value, int>::type cat(T) { return 3; }
int main() {
  S s{4, "four"};
  printf("%d %d %d\n", (int)std::is_same<member_traits<decltype(&S::a)>::type, int>::value,
         (int)std::is_same<member_traits<decltype(&S::f)>::cls, S>::value, member_traits<decltype(&S::f)>::arity);
  member_of(s, &S::a) = 9;
  std::string moved = member_of(std::move(s), &S::s);
  printf("%d %s %d\n", s.a, moved.c_str(), (int)std::is_rvalue_reference<decltype(member_of(std::move(s), &S::s))>::value);
  printf("%d %d\n", constant<int S::*, &S::a>::value == &S::a, constant<char, 'q'>::value);
  printf("%d %d %d %d\n", cat(&S::f), cat(&S::a), cat(&S::h), cat(&S::g));
  printf("%d %d\n", invoke_it(&S::h), invoke_it([](int a, int b) { return a * b; }, 6, 7));
  std::result_of<decltype(&S::f)(S&, int)>::type r = (s.*(&S::f))(1);
  printf("%d %d\n", r, (int)std::is_same<decltype(std::mem_fn(&S::f)(s, 2)), int>::value);
  return 0;
}
