// Library use: detection by void_t-like partial specialization, expression
// SFINAE, constrained converting constructors and conversions.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <type_traits>
#include <utility>
#include <vector>
#include <string>
#include <map>
#include <list>
#include <memory>
// Chooses overloads at compile time by testing whether an expression or member type is valid.
// void_ turns any well-formed type into void, so a partial specialization matches its defaulted
// argument only when the probed construct exists; otherwise the false primary remains. The traits
// then steer the what overloads, and main prints which candidate won.
template<class T> struct void_ { typedef void type; };
template<class T, class = void> struct has_key_type : std::false_type {};
template<class T> struct has_key_type<T, typename void_<typename T::key_type>::type> : std::true_type {};
template<class T, class = void> struct has_push_back : std::false_type {};
template<class T> struct has_push_back<T, typename void_<decltype(std::declval<T&>().push_back(std::declval<typename T::value_type>()))>::type> : std::true_type {};
template<class C> typename std::enable_if<has_key_type<C>::value, const char*>::type what(const C&) { return "associative"; }
// The three conditions exclude one another and cover every case, so exactly one overload survives.
template<class C> typename std::enable_if<!has_key_type<C>::value && has_push_back<C>::value, const char*>::type what(const C&) { return "sequence"; }
template<class C> typename std::enable_if<!has_key_type<C>::value && !has_push_back<C>::value, const char*>::type what(const C&) { return "other"; }
// The literal 0 matches int exactly and beats the long overload; if t.size() is invalid this one
// drops out, so 3 is described as unsized.
template<class T> auto describe(const T& t, int) -> decltype(t.size(), std::string()) { return "sized " + std::to_string(t.size()); }
template<class T> std::string describe(const T&, long) { return "unsized"; }
struct Conv { template<class T, class = typename std::enable_if<std::is_arithmetic<T>::value>::type> operator T() const { return T(42); } };
template<class T> struct Box {
  T v;
  // Without the constraint this constructor would also accept other Box types; Box<int> does not
  // convert to long, so bl uses the next one and holds 7.
  template<class U, class = typename std::enable_if<std::is_convertible<U, T>::value>::type> Box(U&& u) : v(std::forward<U>(u)) {}
  template<class U> Box(const Box<U>& o, typename std::enable_if<std::is_convertible<U, T>::value>::type* = 0) : v(o.v) {}
};
template<class T> typename std::enable_if<std::is_same<T, int>::value || std::is_same<T, long>::value, int>::type tagged() { return 1; }
template<class T> typename std::enable_if<std::is_floating_point<T>::value, int>::type tagged() { return 2; }
// Taking the array by reference keeps its bound, which a pointer parameter would lose.
template<class T, size_t N> constexpr size_t array_len(T (&)[N]) { return N; }
int main() {
  std::map<int, int> m; std::vector<int> v; std::list<std::string> l; std::unique_ptr<int> u;
  printf("%s %s %s %s\n", what(m), what(v), what(l), what(u));
  printf("%s %s\n", describe(v, 0).c_str(), describe(3, 0).c_str());
  Conv c; int i = c; double d = c; printf("%d %g\n", i, d);
  Box<std::string> bs("text"); Box<double> bd(3); Box<long> bl(Box<int>(7)); printf("%s %g %ld\n", bs.v.c_str(), bd.v, bl.v);
  // A string does not convert to int, giving 0; const char* converts to a string, giving 1; the
  // tags add 1 + 2.
  printf("%d %d %d\n", std::is_constructible<Box<int>, std::string>::value, std::is_constructible<Box<std::string>, const char*>::value, tagged<long>() + tagged<float>());
  int arr[7]; static_assert(array_len(arr) == 7, "len"); printf("%u\n", (unsigned)array_len(arr));
  return 0;
}
