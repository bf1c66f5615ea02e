// Library use: user specializations of std::hash and numeric_limits, an ADL
// swap, a user forward iterator given to the algorithms.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <unordered_map>
#include <unordered_set>
#include <functional>
#include <limits>
#include <algorithm>
#include <vector>
#include <tuple>
#include <numeric>
#include <utility>
#include <iterator>
namespace geo {
  // The unordered containers below use this operator== to tell keys with the same hash apart.
  struct Vec { int x, y; bool operator==(const Vec& o) const { return x == o.x && y == o.y; } };
  Vec operator+(Vec a, Vec b) { return Vec{a.x + b.x, a.y + b.y}; }
  int swaps = 0;
  // Counts its calls, so the output can show that this overload ran instead of std::swap.
  void swap(Vec& a, Vec& b) { ++swaps; Vec t = a; a = b; b = t; }
  struct Fixed { int raw; };
}
namespace std {
  // Uses the same two fields as operator==, so equal vectors hash equally. Shifting y makes the
  // order of the coordinates matter; a plain xor would give (1, 2) and (2, 1) the same hash.
  template<> struct hash<geo::Vec> { size_t operator()(const geo::Vec& v) const { return std::hash<int>()(v.x) ^ (std::hash<int>()(v.y) << 1); } };
  template<> class numeric_limits<geo::Fixed> { public: static const bool is_specialized = true; static geo::Fixed max() { return geo::Fixed{1 << 20}; } static const int digits = 20; };
}
// Half-open range of integers with no storage behind it: each iterator carries its current value,
// and hi is never produced. The five typedefs are what iterator_traits reads.
struct Range { int lo, hi; struct iterator { int v; typedef std::forward_iterator_tag iterator_category; typedef int value_type; typedef std::ptrdiff_t difference_type; typedef const int* pointer; typedef const int& reference;
  // Dereferencing returns a reference into the iterator itself, so it changes on ++ and lasts no
  // longer than that iterator.
  const int& operator*() const { return v; } iterator& operator++() { ++v; return *this; } iterator operator++(int) { iterator t = *this; ++v; return t; } bool operator==(const iterator& o) const { return v == o.v; } bool operator!=(const iterator& o) const { return v != o.v; } };
  iterator begin() const { return iterator{lo}; } iterator end() const { return iterator{hi}; } };
int main() {
  // Twelve remainder pairs occur; {1, 1} collects 1 + 13 = 14.
  std::unordered_map<geo::Vec, int> m; for (int i = 0; i < 20; ++i) m[geo::Vec{i % 4, i % 3}] += i;
  printf("%u %d\n", (unsigned)m.size(), m[geo::Vec{1, 1}]);
  std::unordered_set<geo::Vec> s{{1, 2}, {2, 1}, {1, 2}}; printf("%u\n", (unsigned)s.size());
  // The using declaration makes std::swap a candidate, while argument-dependent lookup adds
  // geo::swap, which wins as a non-template with an equal match.
  geo::Vec a{1, 2}, b{3, 4}; using std::swap; swap(a, b); printf("%d %d swaps %d\n", a.x, b.x, geo::swaps);
  // accumulate finds geo's operator+ through its argument type; the start value must be a Vec, as
  // it sets the result type.
  std::vector<geo::Vec> vs{{1, 1}, {2, 2}, {3, 3}}; geo::Vec sum = std::accumulate(vs.begin(), vs.end(), geo::Vec{0, 0}); printf("%d %d\n", sum.x, sum.y);
  printf("%d %d %d\n", std::numeric_limits<geo::Fixed>::is_specialized, std::numeric_limits<geo::Fixed>::max().raw, std::numeric_limits<geo::Fixed>::digits);
  // Yields 3 to 8: six values with sum 33.
  Range r{3, 9}; std::vector<int> rv(r.begin(), r.end()); printf("%u %d %d\n", (unsigned)rv.size(), (int)std::distance(r.begin(), r.end()), std::accumulate(r.begin(), r.end(), 0));
  auto it = std::find(r.begin(), r.end(), 6); printf("%d %d\n", *it, (int)std::count_if(r.begin(), r.end(), [](int x) { return x % 2; }));
  typedef std::iterator_traits<Range::iterator> tr; printf("%d\n", std::is_same<tr::iterator_category, std::forward_iterator_tag>::value);
  // The copy is needed because reverse wants bidirectional iterators and writable elements; Range
  // offers neither.
  std::vector<int> out; std::copy(r.begin(), r.end(), std::back_inserter(out)); std::reverse(out.begin(), out.end()); printf("%d\n", out[0]);
  // max_element returns an iterator, which keeps its own value, so *mx is 8.
  auto mx = std::max_element(r.begin(), r.end()); printf("%d\n", *mx);
  return 0;
}
