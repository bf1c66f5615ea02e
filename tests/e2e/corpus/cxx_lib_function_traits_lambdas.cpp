// The function traits idiom: partial specializations over function types,
// function pointers, member function pointers (const and not) and data
// member pointers, a lambda's call operator through decltype(&F::operator()),
// and an alias template for argument types (a lambda's call operator was
// ambiguous between "R (C::*)(A...) const" and "R C::*"); the cross g++'s
// C++ library headers.
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// CXX_LIBRARY
// EXCEPTIONS
#include <stdio.h>
#include <functional>
#include <tuple>
#include <type_traits>
#include <string>
template <class F> struct function_traits : function_traits<decltype(&F::operator())> {};
template <class R, class... A> struct function_traits<R (*)(A...)> { typedef R result; typedef std::tuple<A...> args; static const int arity = sizeof...(A); };
template <class R, class... A> struct function_traits<R(A...)> : function_traits<R (*)(A...)> {};
template <class C, class R, class... A> struct function_traits<R (C::*)(A...) const> : function_traits<R (*)(A...)> {};
template <class C, class R, class... A> struct function_traits<R (C::*)(A...)> : function_traits<R (*)(A...)> {};
template <class C, class R> struct function_traits<R C::*> { typedef R result; static const int arity = -1; };
template <class F, int I> using arg_t = typename std::tuple_element<I, typename function_traits<F>::args>::type;
int plain(double, char) { return 0; }
struct Obj { long m(int) { return 0; } std::string n; };
template <class F> int describe(F) { return function_traits<F>::arity * 10 + (int)std::is_same<typename function_traits<F>::result, int>::value; }
int main() {
  auto lam = [](int a, const std::string& s, double) { return a + (int)s.size(); };
  int k = 3;
  auto mut = [k](char) mutable { return ++k; };
  printf("%d %d %d %d\n", function_traits<decltype(lam)>::arity, function_traits<decltype(mut)>::arity,
         function_traits<decltype(plain)>::arity, function_traits<decltype(&Obj::m)>::arity);
  printf("%d %d %d\n", (int)std::is_same<arg_t<decltype(lam), 1>, const std::string&>::value,
         (int)std::is_same<arg_t<decltype(&plain), 1>, char>::value, (int)std::is_same<function_traits<decltype(&Obj::m)>::result, long>::value);
  printf("%d %d %d %d\n", describe(lam), describe(&plain), describe(std::function<int(int)>()), function_traits<decltype(&Obj::n)>::arity);
  return 0;
}
