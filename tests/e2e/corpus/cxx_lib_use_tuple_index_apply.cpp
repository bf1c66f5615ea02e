// Library use: an index sequence of its own to apply a function to a tuple,
// tie in operator<, tuples as map keys, tuples of references.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <tuple>
#include <string>
#include <utility>
#include <map>
#include <vector>
#include <algorithm>
// Unpacks a tuple into function arguments by way of a compile-time list of indices. Gen builds the
// list, a Seq object carries it, and apply passes it to apply_impl, which expands one std::get per
// index. main then covers tuple ordering, tuples as map keys, and tuples of references that write
// through to their targets.
template<size_t... I> struct Seq {};
// Each level puts N - 1 in front of the list: Gen<3> derives from Gen<2, 2>, Gen<1, 1, 2> and
// finally Gen<0, 0, 1, 2>, whose inherited type is Seq<0, 1, 2>.
template<size_t N, size_t... I> struct Gen : Gen<N - 1, N - 1, I...> {};
template<size_t... I> struct Gen<0, I...> { typedef Seq<I...> type; };
template<class F, class Tuple, size_t... I> auto apply_impl(F f, Tuple&& t, Seq<I...>) -> decltype(f(std::get<I>(std::forward<Tuple>(t))...)) { return f(std::get<I>(std::forward<Tuple>(t))...); }
template<class F, class... T> auto apply(F f, const std::tuple<T...>& t) -> decltype(apply_impl(f, t, typename Gen<sizeof...(T)>::type())) { return apply_impl(f, t, typename Gen<sizeof...(T)>::type()); }
static std::string join(int a, const std::string& b, double c) { return std::to_string(a) + b + std::to_string((int)(c * 10)); }
// tie compares through references without copying the strings: dept decides first, then level,
// then name.
struct Emp { std::string dept; int level; std::string name; bool operator<(const Emp& o) const { return std::tie(dept, level, name) < std::tie(o.dept, o.level, o.name); } };
template<class... T> void each(const std::tuple<T...>&) {}
int main() {
  auto t = std::make_tuple(4, std::string("-x-"), 2.5);
  // Calls join(4, "-x-", 2.5); 2.5 * 10 becomes 25, so the result is 4-x-25.
  printf("%s\n", apply(join, t).c_str());
  std::vector<Emp> e{{"b", 2, "z"}, {"a", 3, "y"}, {"b", 1, "w"}, {"a", 3, "a"}};
  std::sort(e.begin(), e.end()); for (auto& x : e) printf("%s%d%s ", x.dept.c_str(), x.level, x.name.c_str()); printf("\n");
  std::map<std::tuple<int, int>, std::string> grid; grid[std::make_tuple(1, 2)] = "a"; grid[std::make_tuple(0, 5)] = "b"; grid[std::make_tuple(1, 0)] = "c";
  // Keys compare element by element, giving 05b 10c 12a.
  for (auto& kv : grid) printf("%d%d%s ", std::get<0>(kv.first), std::get<1>(kv.first), kv.second.c_str()); printf("\n");
  // The tuple holds references into t, so t itself becomes 40 and "-x-!".
  std::tuple<int&, std::string&> refs(std::get<0>(t), std::get<1>(t)); std::get<0>(refs) = 40; std::get<1>(refs) += "!"; printf("%d %s\n", std::get<0>(t), std::get<1>(t).c_str());
  int q, r; std::tie(q, r) = std::make_pair(17 / 5, 17 % 5); printf("%d %d\n", q, r);
  std::tuple<> empty; (void)empty; printf("%u\n", (unsigned)std::tuple_size<std::tuple<>>::value);
  typedef std::tuple_element<1, decltype(t)>::type Second; Second s2 = "elem"; printf("%s\n", s2.c_str());
  auto nested = std::make_tuple(std::make_tuple(1, 2), std::make_pair(3, std::string("four"))); printf("%d %s\n", std::get<1>(std::get<0>(nested)), std::get<1>(nested).second.c_str());
  return 0;
}
