// SFINAE over expressions and enable_if, tag dispatch on iterator categories,
// constexpr functions in array bounds and static_assert, variadic counting and
// the standard type traits (std::is_signed<double> compares "_Tp(-1) < _Tp(0)"
// in a template argument).
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <type_traits>
#include <vector>
#include <list>
#include <string>
#include <utility>
#include <iterator>

// Selects overloads and specializations at compile time from properties of the argument types,
// then prints what was chosen. has_size feeds the enable_if conditions of count_of, describe ranks
// its overloads by an int or long parameter, and my_distance dispatches on the iterator's category
// tag. The other templates compute constants by recursion, deduce a result type or report standard
// type traits, and main instantiates them with contrasting types.
template <class T, class = void> struct has_size : std::false_type {};
// The cast to void matters: this specialization matches only when its second argument equals the
// default void, and a bare size() would yield size_t.
template <class T> struct has_size<T, decltype((void)std::declval<const T&>().size())> : std::true_type {};

template <class T>
typename std::enable_if<has_size<T>::value, size_t>::type count_of(const T& t) { return t.size(); }
// The condition negates the one above, so one overload survives for each type and the call is
// never ambiguous.
template <class T>
typename std::enable_if<!has_size<T>::value, size_t>::type count_of(const T&) { return 1; }

// A literal 0 is exactly an int, so this overload wins when begin() exists; otherwise it drops out
// and 0 converts to long.
template <class T> auto describe(const T& t, int) -> decltype(t.begin(), std::string()) { return "range"; }
template <class T> std::string describe(const T&, long) { return "scalar"; }

template <class It>
typename std::iterator_traits<It>::difference_type dist(It a, It b, std::random_access_iterator_tag) { return b - a; }
template <class It>
typename std::iterator_traits<It>::difference_type dist(It a, It b, std::input_iterator_tag) {
  typename std::iterator_traits<It>::difference_type n = 0;
  while (a != b) { ++a; ++n; }
  // The added 1000 shows which overload ran: the two-element list gives 1002, the three-element
  // vector plain 3.
  return n + 1000;
}
template <class It> long my_distance(It a, It b) {
  return dist(a, b, typename std::iterator_traits<It>::iterator_category());
}

template <class T> constexpr T cube(T x) { return x * x * x; }
constexpr int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
// The recursion stops at Fact<0>. Fact<12> is 479001600, which fits a 32-bit long; 13! would not.
template <int N> struct Fact { static constexpr long value = N * Fact<N - 1>::value; };
template <> struct Fact<0> { static constexpr long value = 1; };

template <class... Ts> struct count_ints;
template <> struct count_ints<> { static const int value = 0; };
template <class T, class... Ts> struct count_ints<T, Ts...> {
  // Each step peels one type off the pack; main's list gives 3, from int, char and long.
  static const int value = (std::is_integral<T>::value ? 1 : 0) + count_ints<Ts...>::value;
};

template <class T> void show_traits(const char* name) {
  printf("%s: int=%d float=%d ptr=%d class=%d pod=%d size=%u signed=%d\n", name, std::is_integral<T>::value,
         std::is_floating_point<T>::value, std::is_pointer<T>::value, std::is_class<T>::value, std::is_pod<T>::value,
         (unsigned)sizeof(T), std::is_signed<T>::value);
}
struct Pod { int a; char b; };
struct NonPod { NonPod() {} virtual ~NonPod() {} };

template <class T, class U> auto add(T t, U u) -> decltype(t + u) { return t + u; }

int main() {
  std::vector<int> v{1, 2, 3};
  std::list<int> l{4, 5};
  printf("%u %u %u\n", (unsigned)count_of(v), (unsigned)count_of(l), (unsigned)count_of(42));
  printf("%s %s\n", describe(v, 0).c_str(), describe(3.5, 0).c_str());
  printf("%ld %ld\n", my_distance(v.begin(), v.end()), my_distance(l.begin(), l.end()));
  static_assert(cube(3) == 27, "cube");
  // An array bound must be a constant expression, so fib runs during compilation: fib(7) is 13.
  int arr[fib(7)];
  printf("%u %d %ld\n", (unsigned)(sizeof(arr) / sizeof(arr[0])), cube(-4), Fact<12>::value);
  printf("%d\n", count_ints<int, double, char, std::string, long, float>::value);
  show_traits<int>("int");
  show_traits<double>("double");
  show_traits<char*>("char*");
  show_traits<Pod>("Pod");
  show_traits<NonPod>("NonPod");
  show_traits<unsigned char>("uchar");
  auto s = add(1, 2.5);
  auto t = add(std::string("ab"), "cd");
  printf("%g %s %d\n", s, t.c_str(), (int)std::is_same<decltype(add('a', 1)), int>::value);
  typedef std::conditional<(sizeof(long) > 4), long, long long>::type wide;
  printf("%u\n", (unsigned)sizeof(wide));
  std::remove_reference<int&>::type x = 5;
  std::add_pointer<int>::type px = &x;
  printf("%d %d\n", *px, (int)std::is_const<std::remove_pointer<const int*>::type>::value);
  return 0;
}
