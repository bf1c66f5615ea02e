// Library use: user class templates over library members: an LRU cache over
// map with a comparator parameter, a tree of unique_ptr.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <map>
#include <string>
#include <memory>
#include <algorithm>
#include <functional>
// Combines a bounded cache with an owning tree, then prints the contents of both. The cache keeps
// a stamp beside each value and renews it on every put and successful get, so the smallest stamp
// marks the entry to drop. Its keys come out in comparator order, not in order of use. The tree
// owns its children through pointers, and its walk and total recurse through them.
template<class K, class V, class Cmp = std::less<K>> class Cache {
  std::map<K, std::pair<V, int>, Cmp> data; int tick = 0; size_t cap;
public:
  explicit Cache(size_t c) : cap(c) {}
  void put(const K& k, V v) {
    // Only a new key can force an eviction; overwriting an existing key at full capacity drops
    // nothing.
    if (data.size() >= cap && !data.count(k)) {
      auto old = std::min_element(data.begin(), data.end(), [](const typename decltype(data)::value_type& a, const typename decltype(data)::value_type& b) { return a.second.second < b.second.second; });
      data.erase(old);
    }
    data[k] = std::make_pair(std::move(v), ++tick);
  }
  // A hit restamps the entry, so even a lookup changes the cache. The pointer refers into the map
  // and dies when that entry is erased; a miss gives null.
  const V* get(const K& k) { auto it = data.find(k); if (it == data.end()) return nullptr; it->second.second = ++tick; return &it->second.first; }
  std::vector<K> keys() const { std::vector<K> r; for (auto& kv : data) r.push_back(kv.first); return r; }
};
template<class T> struct Tree {
  T val; std::vector<std::unique_ptr<Tree>> kids;
  explicit Tree(T v) : val(v) {}
  // Returns the new child so that chained calls go one level deeper. The reference survives growth
  // of kids, since only the pointers move.
  Tree& add(T v) { kids.emplace_back(new Tree(v)); return *kids.back(); }
  // Visits a parent before its children. The callable is copied at each level, so results must be
  // gathered through a reference or pointer.
  template<class F> void walk(F f, int depth = 0) const { f(val, depth); for (auto& k : kids) k->walk(f, depth + 1); }
  T total() const { T s = val; for (auto& k : kids) s += k->total(); return s; }
};
int main() {
  Cache<std::string, int> c(3);
  // Stamps are a=1, b=2, c=3; the get raises a to 4, so adding d evicts b.
  c.put("a", 1); c.put("b", 2); c.put("c", 3); c.get("a"); c.put("d", 4);
  for (auto& k : c.keys()) printf("%s ", k.c_str()); printf("%d\n", c.get("b") == nullptr);
  Cache<int, std::string, std::greater<int>> c2(2); c2.put(1, "x"); c2.put(2, "y"); c2.put(3, "z");
  for (int k : c2.keys()) printf("%d ", k); printf("\n");
  // The nodes are 1, 2, 4, 5, 3 and 6, which total 21.
  Tree<int> t(1); auto& a = t.add(2); a.add(4); a.add(5); t.add(3).add(6);
  t.walk([](int v, int d) { printf("%*s%d\n", d * 2, "", v); });
  printf("total %d\n", t.total());
  Tree<std::string> ts("root"); ts.add("x").add("y");
  std::string path; ts.walk([&path](const std::string& v, int) { path += v + "/"; }); printf("%s\n", path.c_str());
  return 0;
}
