// Library use: unordered_map with user hash and equality, erase while
// iterating, bucket iteration, nested maps, equality.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <vector>
#include <algorithm>
#include <functional>
// Counts words without regard to ASCII case, then exercises erasing, bucket walks and nested maps.
// CaseHash and CaseEq fold characters with the same bit operation, so strings that compare equal
// also hash equally; changing one requires changing the other. Results are sorted or reduced to
// counts before printing, as iteration order is unspecified.
struct CaseHash { size_t operator()(const std::string& s) const { size_t h = 0; for (char c : s) h = h * 131 + (c | 32); return h; } };
// Checking the sizes first keeps b[i] in range. Setting bit 32 also equates some non-letters, such
// as '[' and '{'.
struct CaseEq { bool operator()(const std::string& a, const std::string& b) const { if (a.size() != b.size()) return false; for (size_t i = 0; i < a.size(); ++i) if ((a[i] | 32) != (b[i] | 32)) return false; return true; } };
int main() {
  std::unordered_map<std::string, int, CaseHash, CaseEq> m;
  const char* w[] = {"Alpha", "ALPHA", "beta", "Gamma", "BETA", "alpha"};
  // The first spelling stays as the key: Alpha gets 3, beta 2 and Gamma 1.
  for (auto s : w) ++m[s];
  std::vector<std::pair<std::string, int>> out(m.begin(), m.end());
  std::sort(out.begin(), out.end(), [](const std::pair<std::string, int>& a, const std::pair<std::string, int>& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
  for (auto& p : out) printf("%d ", p.second); printf("%u\n", (unsigned)m.size());
  std::unordered_map<int, std::vector<std::string>> groups;
  for (int i = 0; i < 30; ++i) groups[i % 7].push_back(std::to_string(i));
  // erase invalidates the iterator it is given, so the loop continues from the returned one and
  // increments only when nothing was removed.
  for (auto it = groups.begin(); it != groups.end();) { if (it->first % 2) it = groups.erase(it); else ++it; }
  std::vector<int> keys; for (auto& g : groups) keys.push_back(g.first); std::sort(keys.begin(), keys.end());
  for (int k : keys) printf("%d:%u ", k, (unsigned)groups[k].size()); printf("\n");
  std::unordered_set<int> s; s.reserve(100); for (int i = 0; i < 100; ++i) s.insert(i * i % 37);
  // Each element sits in exactly one bucket, so the total equals size(): the 19 distinct squares
  // modulo 37.
  size_t inbuckets = 0; for (size_t b = 0; b < s.bucket_count(); ++b) for (auto li = s.begin(b); li != s.end(b); ++li) ++inbuckets;
  printf("%u %u\n", (unsigned)s.size(), (unsigned)inbuckets);
  std::unordered_map<std::string, std::unordered_map<std::string, int>> nested; nested["a"]["x"] = 1; nested["a"]["y"] = 2; nested["b"]["x"] = 3;
  printf("%u %u %d\n", (unsigned)nested.size(), (unsigned)nested["a"].size(), nested.at("b").at("x"));
  // "GAMMA" matches the stored Gamma, so nothing is inserted and the old count 1 is printed.
  auto ins = m.emplace("GAMMA", 100); printf("%d %d\n", ins.second, ins.first->second);
  std::unordered_map<int, int> a{{1, 2}, {3, 4}}, b{{3, 4}, {1, 2}}; printf("eq %d\n", a == b);
  std::unordered_multiset<std::string> ms{"x", "y", "x", "x"}; printf("%u\n", (unsigned)ms.count("x"));
  // Lowering the limit alone need not regroup the elements; rehash(0) asks for enough buckets to
  // meet it.
  m.max_load_factor(0.5f); m.rehash(0); printf("%d\n", m.load_factor() <= 0.5f);
  std::hash<std::string> hs; printf("%d\n", hs("abc") == hs(std::string("abc")));
  return 0;
}
