// Library use: tuple and pair: tie with ignore, tuple_cat, a recursive tuple
// printer, sorting tuples, forward_as_tuple, moved tuples.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <tuple>
#include <utility>
#include <string>
#include <vector>
#include <algorithm>
// Returns, unpacks, joins, prints and sorts tuples and pairs. The function's result is assigned
// through std::tie into plain variables, which later steps reuse and overwrite. Printer walks a
// tuple by recursive instantiation, one element per level. Comparisons are lexicographic
// throughout, for both tuples and pairs.
std::tuple<int, double, std::string> make(int i) { return std::make_tuple(i, i * 0.5, std::string(i, 'z')); }
// The recursive call runs before the printf, so elements appear in index order. Each element must
// convert to double, and the tuple needs at least one.
template<class Tuple, size_t N> struct Printer { static void print(const Tuple& t) { Printer<Tuple, N - 1>::print(t); printf(" %g", (double)std::get<N - 1>(t)); } };
// Ends the recursion and prints without a leading space.
template<class Tuple> struct Printer<Tuple, 1> { static void print(const Tuple& t) { printf("%g", (double)std::get<0>(t)); } };
int main() {
  int a; double b; std::string c;
  std::tie(a, b, c) = make(3);
  printf("%d %g %s\n", a, b, c.c_str());
  // b keeps its 1.5 from the first call, since ignore discards the second element.
  std::tie(a, std::ignore, c) = make(5);
  printf("%d %s %u\n", a, c.c_str(), (unsigned)std::tuple_size<decltype(make(0))>::value);
  // tuple_cat also accepts a pair, giving five elements; 'x' prints as its character code.
  auto t = std::tuple_cat(std::make_tuple(1, 2.5f), std::make_pair('x', 7L), std::tuple<short>(9));
  Printer<decltype(t), std::tuple_size<decltype(t)>::value>::print(t); printf("\n");
  std::vector<std::tuple<int, std::string, int>> rows;
  rows.emplace_back(2, "b", 1); rows.emplace_back(1, "z", 2); rows.emplace_back(2, "a", 3); rows.emplace_back(1, "z", 0);
  // Rows equal in the first two fields are settled by the third: 1z0 1z2 2a3 2b1.
  std::sort(rows.begin(), rows.end());
  for (auto& r : rows) printf("%d%s%d ", std::get<0>(r), std::get<1>(r).c_str(), std::get<2>(r)); printf("\n");
  std::pair<int, std::string> p1(1, "one"), p2 = std::make_pair(1, std::string("two"));
  printf("%d %d %d\n", p1 < p2, p1 == p2, p1 != p2);
  std::swap(p1, p2); printf("%s\n", p1.second.c_str());
  // The tuple holds references, so writing element 0 changes a.
  auto fw = std::forward_as_tuple(a, c); std::get<0>(fw) = 77; printf("%d\n", a);
  std::tuple<int, int> x(1, 2), y(1, 3); printf("%d %d\n", x < y, x == y);
  std::pair<std::string, std::vector<int>> pv("k", {1, 2, 3}); printf("%u\n", (unsigned)pv.second.size());
  std::tuple<std::string, int> mv(std::string("moved"), 1); std::tuple<std::string, int> dst(std::move(mv));
  // A moved-from string is valid but its content is unspecified, so the bracketed text is up to
  // the library.
  printf("%s [%s]\n", std::get<0>(dst).c_str(), std::get<0>(mv).c_str());
  return 0;
}
