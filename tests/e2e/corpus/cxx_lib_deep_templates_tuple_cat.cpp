// CXX_LIBRARY
// Deep recursion at compile time: a constexpr sum 400 calls deep, a class
// template 60 instances deep, a type list built 50 elements long and
// summed, a 20-element tuple (get, comparison), a variadic function over
// 40 arguments, and std::tuple_cat of 24 elements, whose nested bases the
// conversions and destructors ask level by level.
#include <stdio.h>
#include <tuple>
#include <type_traits>
#include <string>
#include <utility>
constexpr unsigned long long sum_to(unsigned n) { return n == 0 ? 0 : n + sum_to(n - 1); }
template <int N> struct Count { static const int value = 1 + Count<N - 1>::value; };
template <> struct Count<0> { static const int value = 0; };
template <class... T> struct TypeList {};
template <class L, class T> struct Push;
template <class... T, class U> struct Push<TypeList<T...>, U> { typedef TypeList<T..., U> type; };
template <int N> struct Build { typedef typename Push<typename Build<N - 1>::type, std::integral_constant<int, N>>::type type; };
template <> struct Build<0> { typedef TypeList<> type; };
template <class L> struct Size;
template <class... T> struct Size<TypeList<T...>> { static const int value = sizeof...(T); };
template <class L> struct SumL;
template <> struct SumL<TypeList<>> { static const long value = 0; };
template <class H, class... T> struct SumL<TypeList<H, T...>> { static const long value = H::value + SumL<TypeList<T...>>::value; };
template <class T> std::string show(const T &t) { return std::to_string(t); }
template <class T, class... R> std::string show(const T &t, const R &... r) { return std::to_string(t) + "," + show(r...); }
int main() {
  printf("sum %llu\n", sum_to(400));
  printf("count %d\n", Count<60>::value);
  typedef Build<50>::type L;
  printf("list %d sum %ld\n", Size<L>::value, SumL<L>::value);
  auto big = std::make_tuple(1, 2L, 3u, 4.0, 5.0f, (short)6, (char)7, 8LL, 9ULL, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20);
  printf("tuple %d %d %s\n", (int)std::tuple_size<decltype(big)>::value, std::get<19>(big), show(std::get<0>(big), std::get<1>(big), std::get<8>(big), std::get<3>(big)).c_str());
  printf("%s\n", show(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40).c_str());
  auto big2 = std::tuple_cat(big, std::make_tuple(21, 22), std::make_tuple(23.5, 24));
  printf("cat %d %d\n", (int)std::tuple_size<decltype(big2)>::value, std::get<23>(big2));
  printf("cmp %d\n", (int)(big < big));
  return 0;
}
