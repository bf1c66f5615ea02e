// Library use: maps of sets, vectors of lists, deques of vectors, arrays of
// maps, maps of unique_ptr, sets of vectors.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <map>
#include <set>
#include <list>
#include <deque>
#include <string>
#include <array>
#include <memory>
#include <algorithm>
// Builds a series of nested containers and prints a small figure from each, so that element
// creation, ordering, copying and destruction run through two or more layers. The steps are
// independent except for the last, which moves the index built at the start. Ownership nests too:
// destroying an outer container releases what its elements hold.
int main() {
  std::map<int, std::set<std::string>> idx;
  const char* words[] = {"a", "bb", "cc", "ddd", "e", "fff", "bb"};
  // Indexing creates the set for a new length, and the set drops the second "bb".
  for (auto w : words) idx[(int)std::string(w).size()].insert(w);
  for (auto& kv : idx) { printf("%d:", kv.first); for (auto& s : kv.second) printf(" %s", s.c_str()); printf("\n"); }
  // Bucket 1 receives 1, 5, 9, 13, 17 at the front, so it is descending until sorted. Afterwards
  // its front is 1, and bucket 3 ends in 19.
  std::vector<std::list<int>> buckets(4); for (int i = 0; i < 20; ++i) buckets[i % 4].push_front(i);
  for (auto& b : buckets) b.sort(); printf("%d %d\n", buckets[1].front(), buckets[3].back());
  // The list type is spelled out because emplace_front cannot deduce a type from bare braces.
  std::deque<std::vector<std::string>> dq; dq.emplace_back(3, "x"); dq.emplace_front(std::initializer_list<std::string>{"y", "z"}); printf("%u %s\n", (unsigned)dq.front().size(), dq.back()[2].c_str());
  // In ASCII 'a' is 97 and 97 % 3 = 1, so map 1 holds just 'a', with count 3.
  std::array<std::map<char, int>, 3> am; for (char c : std::string("abcabca")) am[c % 3][c]++; printf("%d %u\n", am['a' % 3]['a'], (unsigned)am[1].size());
  std::map<std::string, std::unique_ptr<std::vector<int>>> owned; owned["x"].reset(new std::vector<int>{1, 2}); owned["y"] = std::unique_ptr<std::vector<int>>(new std::vector<int>(5, 5));
  int tot = 0; for (auto& kv : owned) tot += (int)kv.second->size(); printf("%d\n", tot);
  // 26 ones plus the 9 give 35.
  std::vector<std::vector<std::vector<int>>> cube(3, std::vector<std::vector<int>>(3, std::vector<int>(3, 1))); cube[1][1][1] = 9; int s = 0; for (auto& pl : cube) for (auto& row : pl) for (int x : row) s += x; printf("%d\n", s);
  // Vectors compare lexicographically and the duplicate goes, leaving {0,9}, {1}, {1,2} and the
  // output 212.
  std::set<std::vector<int>> sv{{1, 2}, {1}, {0, 9}, {1, 2}}; for (auto& v : sv) printf("%u", (unsigned)v.size()); printf("\n");
  // Merely indexing {0, 0} adds an empty entry, so the size is 2 and the last key is {1, 2}.
  std::map<std::pair<int, int>, std::vector<std::pair<std::string, double>>> mp; mp[{1, 2}].emplace_back("p", 0.5); mp[{0, 0}]; printf("%u %s\n", (unsigned)mp.size(), mp.rbegin()->second[0].first.c_str());
  // Erasing the first map leaves the empty one and the copy, so index 1 has one entry.
  std::vector<std::map<int, int>> vm(2); vm[0][1] = 1; vm.push_back(vm[0]); vm.erase(vm.begin()); printf("%u %u\n", (unsigned)vm.size(), (unsigned)vm[1].size());
  auto moved = std::move(idx); printf("%u %u\n", (unsigned)moved.size(), (unsigned)idx.size());
  return 0;
}
