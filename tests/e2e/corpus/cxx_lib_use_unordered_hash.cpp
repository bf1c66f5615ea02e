// Library use: unordered_map over a user key and hash, a std::hash
// specialization for a pair, rehash, erase, unordered_multimap ranges.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <vector>
#include <algorithm>
// Stores values under a two-field key with its own hash, and under pairs through a std::hash
// specialization. The results are made independent of bucket order by sorting or counting before
// printing. The later steps change the map in place, so the lookup of {3, "d"} must come before
// its erasure.
struct Key { int a; std::string b; bool operator==(const Key& o) const { return a == o.a && b == o.b; } };
// Equal keys must hash equally, so this uses exactly the fields that operator== compares.
struct KeyHash { size_t operator()(const Key& k) const { return std::hash<int>()(k.a) * 31 + std::hash<std::string>()(k.b); } };
namespace std { template<> struct hash<std::pair<int,int>> { size_t operator()(const std::pair<int,int>& p) const { return p.first * 1000003u ^ p.second; } }; }
int main() {
  std::unordered_map<Key, int, KeyHash> m;
  // The pair of remainders repeats every 70 steps, giving 70 keys; {3, "d"} collects 3 + 73 = 76.
  for (int i = 0; i < 100; ++i) m[Key{i % 10, std::string(1, 'a' + i % 7)}] += i;
  std::vector<std::pair<int, int>> out;
  // Letters add 97 to 103, so steps of 100 keep the codes distinct: {3, "d"} becomes 400.
  for (auto& kv : m) out.push_back(std::make_pair(kv.first.a * 100 + kv.first.b[0], kv.second));
  std::sort(out.begin(), out.end());
  // The running sum depends on order, hence the sort above.
  long sum = 0; for (auto& p : out) sum = sum * 3 % 1000003 + p.first * p.second;
  printf("%u %ld\n", (unsigned)m.size(), sum);
  auto it = m.find(Key{3, "d"});
  printf("found %d %d\n", it != m.end(), it != m.end() ? it->second : -1);
  std::unordered_set<std::pair<int,int>> s;
  // Five by three remainders leave 15 distinct pairs.
  for (int i = 0; i < 50; ++i) s.insert(std::make_pair(i % 5, i % 3));
  printf("pairs %u\n", (unsigned)s.size());
  m.rehash(256);
  printf("buckets>=256 %d load<1 %d\n", m.bucket_count() >= 256, m.load_factor() < 1.0f);
  m.erase(Key{3, "d"});
  printf("count %u\n", (unsigned)m.count(Key{3, "d"}));
  std::unordered_multimap<std::string, int> um;
  um.emplace("x", 1); um.emplace("x", 2); um.emplace("y", 3);
  auto r = um.equal_range("x"); int t = 0; for (auto i = r.first; i != r.second; ++i) t += i->second;
  printf("x total %d\n", t);
  return 0;
}
