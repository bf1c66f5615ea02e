// Library use: map and set with user comparators (case-blind strings, a
// two-key point order), multimap with std::greater, multiset counts.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <map>
#include <set>
#include <string>
#include <algorithm>
#include <ctype.h>
// Shows how a comparator alone decides order and equality in the ordered containers. Two keys
// count as equal when neither sorts before the other, which merges spellings in the string map and
// shapes range lookups in the point set. The map m built at the start is used again by the last
// insertion.
struct CaseLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return tolower(x) < tolower(y); });
  }
};
struct Pt { int x, y; };
struct PtCmp { bool operator()(const Pt& a, const Pt& b) const { return a.x != b.x ? a.x < b.x : a.y > b.y; } };
int main() {
  std::map<std::string, int, CaseLess> m;
  const char* words[] = {"Apple", "banana", "apple", "Cherry", "BANANA", "date", "cherry"};
  // The first spelling stays as the key and later ones only raise its count, so Apple ends with 2.
  for (const char* w : words) ++m[w];
  for (auto& kv : m) printf("%s:%d ", kv.first.c_str(), kv.second);
  printf("\n");
  std::set<Pt, PtCmp> s;
  for (int i = 0; i < 12; ++i) s.insert(Pt{i % 4, i * 7 % 5});
  for (auto& p : s) printf("(%d,%d)", p.x, p.y);
  printf(" %u\n", (unsigned)s.size());
  // Since y descends within one x, the high y opens the range and the low y closes it; (2,4),
  // (2,2) and (2,0) lie between, so n is 3.
  auto lo = s.lower_bound(Pt{2, 10}), hi = s.upper_bound(Pt{2, -1});
  int n = 0; for (auto it = lo; it != hi; ++it) ++n;
  printf("range %d\n", n);
  std::multimap<int, std::string, std::greater<int>> mm;
  mm.insert(std::make_pair(3, "c")); mm.emplace(1, "a"); mm.emplace(3, "cc"); mm.emplace(2, "b");
  auto r = mm.equal_range(3);
  for (auto it = r.first; it != r.second; ++it) printf("%s ", it->second.c_str());
  for (auto& kv : mm) printf("[%d%s]", kv.first, kv.second.c_str());
  printf("\n");
  std::multiset<int> ms{5, 1, 5, 3, 5, 2};
  printf("count5=%u erased=%u size=%u\n", (unsigned)ms.count(5), (unsigned)ms.erase(5), (unsigned)ms.size());
  // DATE matches the stored date, so nothing is inserted and the value stays 1.
  auto ins = m.insert(std::make_pair(std::string("DATE"), 100));
  printf("inserted %d value %d\n", ins.second, ins.first->second);
  return 0;
}
