// Library use: enable_if overloads by type category, a has-size detector,
// remove_cv/decay/common_type, the class property traits.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <type_traits>
#include <string>
#include <vector>
// Selects overloads and types at compile time from the properties of a type, then prints what was
// chosen. The kind overloads have mutually exclusive conditions, so an argument matches at most
// one of them. has_size reports whether a size() call compiles, and the two sz overloads use that
// answer to choose between calling it and returning 0.
template<class T> typename std::enable_if<std::is_integral<T>::value, const char*>::type kind(T) { return "integral"; }
template<class T> typename std::enable_if<std::is_floating_point<T>::value, const char*>::type kind(T) { return "float"; }
template<class T> typename std::enable_if<std::is_pointer<T>::value, const char*>::type kind(T) { return "pointer"; }
// The condition sits in a default template argument here. For "s" this T would be an array, not a
// class, so the pointer overload wins after decay.
template<class T, class = typename std::enable_if<std::is_class<T>::value>::type> const char* kind(const T&) { return "class"; }
template<class T> struct has_size {
  // The comma discards the type of size() and leaves true_type. When the call is ill-formed,
  // substitution drops this overload.
  template<class U> static auto test(int) -> decltype(std::declval<U>().size(), std::true_type());
  // The ellipsis ranks below the int parameter, so this is chosen only when the other is gone.
  template<class U> static std::false_type test(...);
  static const bool value = decltype(test<T>(0))::value;
};
template<class T> typename std::enable_if<has_size<T>::value, size_t>::type sz(const T& t) { return t.size(); }
template<class T> typename std::enable_if<!has_size<T>::value, size_t>::type sz(const T&) { return 0; }
// The reference must go first: remove_cv does nothing to const int&, whose const belongs to the
// referred type.
template<class T> using rm = typename std::remove_cv<typename std::remove_reference<T>::type>::type;
template<class A, class B> typename std::common_type<A, B>::type add(A a, B b) { return a + b; }
// main passes is_signed<char>, so the printed 1 or 2 depends on the platform.
template<bool B> struct Tag { static int v() { return B ? 1 : 2; } };
struct E {}; struct P { virtual void f(); }; struct Q : P {};
int main() {
  printf("%s %s %s %s\n", kind(3), kind(2.0), kind("s"), kind(std::string("x")));
  printf("%u %u %u\n", (unsigned)sz(std::string("abc")), (unsigned)sz(std::vector<int>(7)), (unsigned)sz(5));
  printf("%d %d %d\n", std::is_same<rm<const int&>, int>::value, std::is_same<std::decay<int[3]>::type, int*>::value, std::is_same<std::make_unsigned<long>::type, unsigned long>::value);
  printf("%d %d %d %d\n", std::is_empty<E>::value, std::is_polymorphic<Q>::value, std::is_base_of<P, Q>::value, std::is_convertible<Q*, P*>::value);
  // P is not abstract, because f is virtual but not pure.
  printf("%d %d %d\n", std::is_trivially_copyable<E>::value, std::is_nothrow_move_constructible<std::string>::value, std::is_abstract<P>::value);
  printf("%g %d\n", add(1, 2.5), Tag<std::is_signed<char>::value>::v());
  printf("%u %u %d\n", (unsigned)std::alignment_of<double>::value, (unsigned)std::extent<int[4][5], 1>::value, std::rank<int[1][2][3]>::value);
  // Picks an 8-byte type whether long has four bytes or eight.
  typedef std::conditional<(sizeof(long) > 4), long, long long>::type wide; printf("%u\n", (unsigned)sizeof(wide));
  std::aligned_storage<16, 8>::type st; printf("%u\n", (unsigned)sizeof(st));
  printf("%d %d\n", std::is_constructible<std::string, const char*>::value, std::is_assignable<int&, double>::value);
  printf("%d\n", std::integral_constant<int, 5>() + std::true_type());
  return 0;
}
