// Library use: initializer_list constructors and assignment of a user
// template, nested braced lists of containers, min/max of lists.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <initializer_list>
#include <vector>
#include <map>
#include <string>
#include <set>
#include <algorithm>
// Shows how braces and parentheses select different constructors, first for a small wrapper around
// a vector and then for library containers. The wrapper prints from its constructors to reveal the
// choice, and its assignment replaces the contents while add appends. Main compares sizes and sums
// to confirm which form was used.
template<class T> class Bag {
  std::vector<T> items;
public:
  Bag() {}
  // Braces prefer this constructor whenever the elements convert; parentheses with a count and a
  // value reach the next one.
  Bag(std::initializer_list<T> il) : items(il) { printf("il ctor %u\n", (unsigned)il.size()); }
  Bag(size_t n, const T& v) : items(n, v) { printf("count ctor\n"); }
  Bag& operator=(std::initializer_list<T> il) { items.assign(il.begin(), il.end()); return *this; }
  void add(std::initializer_list<T> il) { items.insert(items.end(), il); }
  size_t size() const { return items.size(); }
  // Starts from T(), so an empty bag gives that value and T needs only a default constructor,
  // copying and +. Strings are joined.
  T sum() const { T s = T(); for (auto& x : items) s = s + x; return s; }
};
struct Pt { int x, y; };
static int total(std::initializer_list<int> il) { int s = 0; for (int x : il) s += x; return s; }
int main() {
  // The contents are 1, 2, 3, then three 4s, then a single 9; the first two sum to 18.
  Bag<int> a{1, 2, 3}; Bag<int> b(3, 4); Bag<int> c = {9};
  printf("%u %u %u %d\n", (unsigned)a.size(), (unsigned)b.size(), (unsigned)c.size(), a.sum() + b.sum());
  // Assignment discards the old items: 30 plus three ones is 33.
  a = {10, 20}; a.add({1, 1, 1}); printf("%d\n", a.sum());
  Bag<std::string> s{"a", "bc", "def"}; printf("%s\n", s.sum().c_str());
  // v2 is three ones, whereas v3 holds the two elements 3 and 1.
  std::vector<int> v{3, 1, 2}; std::vector<int> v2(3, 1); std::vector<int> v3{3, 1};
  printf("%u %u %u\n", (unsigned)v.size(), (unsigned)v2.size(), (unsigned)v3.size());
  std::map<std::string, std::vector<int>> m{{"x", {1, 2}}, {"y", {}}, {"z", {3, 4, 5}}};
  for (auto& kv : m) printf("%s%u ", kv.first.c_str(), (unsigned)kv.second.size()); printf("\n");
  std::vector<Pt> pts{{1, 2}, {3, 4}, {5, 6}}; printf("%d\n", pts[2].x + pts[1].y);
  // Empty braces make an empty list, so the sum is 0.
  printf("%d %d\n", total({}), total({1, 2, 3, 4}));
  printf("%d %d\n", std::max({4, 9, 2}), std::min({4, 9, 2}));
  for (auto x : {7, 8, 9}) printf("%d", x); printf("\n");
  // The repeated 5 is dropped, leaving three elements with 1 first.
  std::set<int> st{5, 1, 5, 3}; printf("%u %d\n", (unsigned)st.size(), *st.begin());
  // The assignment replaces all five elements with one.
  v.insert(v.end(), {100, 200}); v = {1}; printf("%u\n", (unsigned)v.size());
  std::vector<std::vector<int>> vv{{1}, {2, 3}, {}}; printf("%u\n", (unsigned)vv[1].size());
  return 0;
}
